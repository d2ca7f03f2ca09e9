// The property pane.
#include "app/pages/right_view.h"

#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/pages/general_page.h"
#include "app/pages/panzoom_page.h"
#include "app/pages/text_page.h"
#include "app/pages/transition_page.h"

namespace lumiframe::app {
namespace {

// Keeps a stack of five scrolled pages in step with a tab strip: four pages edit the current slide
// and the last one the movie. The album session drives it: ShowChange compares the editor's
// current slide with current_, then loads or refreshes the page in front. Only that page is
// filled, and SwitchPage loads another one as it comes forward, so a hidden page can still hold an
// earlier slide. ClearCurrentSlide, run before the album is replaced, makes the slide pages forget
// theirs.
constexpr const char* kTabLabels[CRightView::kPageCount] = {"General", "Text", "Pan/Zoom",
                                                            "Transition", "Global"};

// A pane smaller than its page scrolls it instead of squeezing it.
QWidget* Scrolled(QWidget* page) {
  auto* area = new QScrollArea;
  area->setWidget(page);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  return area;
}

}  // namespace

CRightView::CRightView(PageContext context, std::vector<std::string> faces, QWidget* parent)
    : QWidget(parent),
      context_(context),
      stack_(new QStackedWidget(this)),
      tabs_(new QTabBar(this)),
      globalPage_(new CGlobalPage(context)) {
  setObjectName("CRightView");
  slidePages_[kGeneralPage] = new CGeneralPage(context);
  slidePages_[kTextPage] = new CTextPage(context, std::move(faces));
  slidePages_[kPanZoomPage] = new CPanzoomPage(context);
  slidePages_[kTransitionPage] = new CTransitionPage(context);
  const char* names[] = {"CGeneralPage", "CTextPage", "CPanzoomPage", "CTransitionPage"};
  for (int index = 0; index < kGlobalPage; ++index) {
    slidePages_[index]->setObjectName(names[index]);
    stack_->addWidget(Scrolled(slidePages_[index]));
  }
  globalPage_->setObjectName("CGlobalPage");
  stack_->addWidget(Scrolled(globalPage_));

  tabs_->setObjectName("pageTabs");
  tabs_->setShape(QTabBar::RoundedSouth);
  tabs_->setExpanding(false);
  tabs_->setDrawBase(false);
  tabs_->setFixedHeight(kTabStripHeight);
  // One index picks the label, the tab's data and the page in the stack, so kTabLabels, the Page
  // enum and the order of the addWidget calls above have to agree.
  for (int index = 0; index < kPageCount; ++index) {
    tabs_->addTab(kTabLabels[index]);
    tabs_->setTabData(index, index);
  }
  // Set before currentChanged is connected, so building the strip does not run SwitchPage.
  tabs_->setCurrentIndex(kGlobalPage);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(stack_, 1);
  layout->addWidget(tabs_);

  connect(&context_.session, &AlbumSession::AboutToReplace, this, &CRightView::ClearCurrentSlide);
  connect(&context_.session, &AlbumSession::Changed, this, &CRightView::ShowChange);
  connect(tabs_, &QTabBar::currentChanged, this,
          [this](int tab) { SwitchPage(tabs_->tabData(tab).toInt()); });
  ClearCurrentSlide();
}

// An index that is neither kGlobalPage nor 0 to 3 makes at() throw std::out_of_range; a negative
// one turns into a huge size_t and throws too.
QWidget* CRightView::PageWidget(int index) const {
  if (index == kGlobalPage) return globalPage_;
  return slidePages_.at(static_cast<std::size_t>(index));
}

SlidePage* CRightView::ActiveSlidePage() const {
  return activePage_ == kGlobalPage ? nullptr : slidePages_[activePage_];
}

void CRightView::SwitchPage(int index) {
  // The page already in front is not loaded again, which would send the Text page back to row 0.
  if (index < 0 || index >= kPageCount || index == activePage_) return;
  ShowPage(index);
  if (SlidePage* page = ActiveSlidePage()) page->LoadSlide(current_);
}

void CRightView::ShowPage(int index) {
  activePage_ = index;
  stack_->setCurrentIndex(index);
  const QSignalBlocker quiet(tabs_);
  tabs_->setCurrentIndex(index);
}

// A value typed on the page was stored as its field was left, before any command changed the
// slide, so nothing is left to save here.
void CRightView::SetCurrentSlide(const doc::Slide* slide) {
  current_ = slide;
  if (SlidePage* page = ActiveSlidePage()) page->LoadSlide(slide);
  if (slide) {
    for (int index = 0; index < kGlobalPage; ++index) tabs_->setTabEnabled(index, true);
  }
  update();
}

void CRightView::ClearCurrentSlide() {
  current_ = nullptr;
  for (SlidePage* page : slidePages_) page->Forget();
  // Coming first, this puts the movie tab in front before the other tabs are disabled below.
  ShowPage(kGlobalPage);
  for (int index = 0; index < kPageCount; ++index) {
    tabs_->setTabEnabled(index, index == kGlobalPage);
  }
  update();
}

// Compares addresses and reads nothing through the pointer, as the slide may already have left the
// album.
bool CRightView::AlbumHolds(const doc::Slide* slide) const {
  const auto slides = context_.Album().Slides();
  return std::any_of(slides.begin(), slides.end(),
                     [slide](const doc::Slide& each) { return &each == slide; });
}

void CRightView::ShowChange(const editing::Change& change) {
  // A current slide taken out of the album (Remove, or undoing its Add) is let go unsaved.
  if (current_ && change.structure && !AlbumHolds(current_)) ClearCurrentSlide();
  const doc::Slide* current = context_.Editor().CurrentSlide();
  // After ClearCurrentSlide current_ is null, so a slide the editor has moved on to is loaded in
  // this same call. When the slide stays the same, the page is refreshed only if the change names
  // it: one that lists two other slides leaves the page alone.
  if (current != current_) {
    SetCurrentSlide(current);
  } else if (SlidePage* page = ActiveSlidePage();
             page && current_ &&
             std::find(change.slides.begin(), change.slides.end(), current_) !=
                 change.slides.end()) {
    page->Refresh();
  }
  if (change.settings) globalPage_->Refresh();
}

}  // namespace lumiframe::app
