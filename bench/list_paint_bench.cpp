// Paint time of the thumbnail list scrolled through a 1000-slide album, item by item: the first
// pass while the thumbnails are still being made, the second with all of them ready.
#include <QApplication>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include "app/list/x_list_view.h"

namespace {

constexpr int kSlides = 1000;
constexpr int kClientWidth = 220;
constexpr int kClientHeight = 700;

lumiframe::doc::Album BigAlbum() {
  // A fixed seed gives the same pixels in every run, so figures from different runs compare like
  // with like.
  std::mt19937 random(7);
  lumiframe::doc::Album album;
  for (int i = 0; i < kSlides; ++i) {
    auto slide = std::make_unique<lumiframe::doc::Slide>();
    slide->path = "/photos/" + std::to_string(i) + ".jpg";
    // 256 x 192 x 3 = 147456 bytes a slide, so the album holds about 147 MB of pixels.
    std::vector<std::uint8_t> pixels(256 * 192 * 3);
    for (auto& byte : pixels) byte = static_cast<std::uint8_t>(random());
    slide->picture = std::make_unique<lumiframe::base::Image>(256, 192, std::move(pixels));
    slide->reductionRatio = 15.625f;
    // Rotation runs through 0 to 7 and every third slide is selected, so a pass paints items in
    // many different states.
    slide->rotation = i % 8;
    slide->transitionId = 30002;
    slide->selected = i % 3 == 0;
    album.AppendSlide(std::move(slide));
  }
  return album;
}

struct PassFigures {
  double meanMs = 0;
  double worstMs = 0;
};

// Scrolls from the top one item height at a time and times one full paint at each stop. Both
// passes visit the same positions, which makes their figures comparable.
PassFigures ScrollThrough(lumiframe::app::XListView& list) {
  QScrollBar* bar = list.verticalScrollBar();
  const int step = lumiframe::editing::ItemHeight(kClientWidth);
  double total = 0;
  double worst = 0;
  int paints = 0;
  for (int position = 0; position <= bar->maximum(); position += step, ++paints) {
    bar->setValue(position);
    const auto start = std::chrono::steady_clock::now();
    // repaint() paints before it returns, where update() would only queue the paint and leave
    // nothing to time. Setting the scroll position and handling events stay outside the clock.
    list.viewport()->repaint();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    total += took.count();
    worst = std::max(worst, took.count());
    QApplication::processEvents();  // thumbnails that became ready
  }
  return {total / std::max(1, paints), worst};
}

}  // namespace

int main(int argc, char** argv) {
  // Qt reads this when the application object is created, so it must be set first. The benchmark
  // then needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  lumiframe::app::AlbumSession session(BigAlbum());
  lumiframe::app::XListView list(session);
  // The scroll bar's width comes on top of kClientWidth, because the item height that
  // ScrollThrough steps by is worked out for the client area alone.
  list.resize(kClientWidth + list.verticalScrollBar()->sizeHint().width() + 2, kClientHeight);
  list.show();
  QApplication::processEvents();

  // This pass must come first: it is the only one that can meet thumbnails not yet made. The same
  // list is then scrolled again for the warm figures.
  const PassFigures cold = ScrollThrough(list);
  // Let every thumbnail asked for arrive.
  for (int i = 0; i < 200; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
  const PassFigures warm = ScrollThrough(list);
  std::printf("list paint, %d slides, %d x %d client, software rendering:\n", kSlides, kClientWidth,
              kClientHeight);
  std::printf("  while thumbnails are made: mean %.2f ms, worst %.2f ms a paint\n", cold.meanMs,
              cold.worstMs);
  std::printf("  all thumbnails ready:      mean %.2f ms, worst %.2f ms a paint (target < 8)\n",
              warm.meanMs, warm.worstMs);
  return 0;
}
