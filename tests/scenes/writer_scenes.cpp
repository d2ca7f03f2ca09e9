// Scenes of the SWF writer: stage, shapes, pictures, colour and masks, frames and buttons, text
// and sound, each checked where only a correct movie shows the expected colour.
#include <memory>

#include "fonts/fdb_font_converter.h"
#include "fonts/font_engine.h"
#include "media_fixtures.h"
#include "scene_writer.h"
#include "swf/bitmap.h"
#include "swf/font.h"
#include "swf/sound.h"
#include "swf/text.h"

namespace lumiframe::scenes {
namespace {

constexpr swf::Rgb kSlate{0x33, 0x66, 0x99};
constexpr swf::Rgb kGrey{128, 128, 128};

// A 50 by 40 red rectangle at (60, 50) on a slate stage: inside red, just outside slate.
void ShapeOnBackground(SceneWriter& writer) {
  swf::Movie movie;
  SetUpStage(movie, kSlate);
  movie.Add(Rectangle(50, 40, kRed)).MoveTo(60, 50);
  movie.NextFrame();
  Steps steps;
  // Edges on whole pixels come out exact: the first and last pixels inside, the first outside.
  steps.Expect(60, 50, kRed).Expect(109, 89, kRed);
  for (auto [x, y] : {std::pair{5, 5}, {59, 70}, {110, 70}, {85, 49}, {85, 90}}) {
    steps.Expect(x, y, kSlate);
  }
  writer.Save("writer_shape", movie, steps);
}

// A 20 by 10 grey JPEG twice: at (30, 20) scaled by 2, so it covers 40 by 20 pixels, and at
// (120, 80) at its own size.
void JpegAtPositionAndScale(SceneWriter& writer) {
  const auto jpeg = writer.MediaFile("grey_20x10.jpg", test::MakeGreyJpeg(20, 10));
  auto bitmap = swf::LoadJpegBitmap(jpeg, writer.Sinks());
  swf::Movie movie;
  SetUpStage(movie, kSlate);
  swf::DisplayItem scaled = movie.Add(bitmap);
  scaled.MoveTo(30, 20);
  scaled.SetScale(2, 2);
  movie.Add(bitmap).MoveTo(120, 80);
  movie.NextFrame();
  constexpr int kJpegTolerance = 2;
  Steps steps;
  for (auto [x, y] : {std::pair{30, 20}, {50, 30}, {69, 39}, {120, 80}, {139, 89}}) {
    steps.Expect(x, y, kGrey, kJpegTolerance);
  }
  for (auto [x, y] : {std::pair{29, 30}, {70, 30}, {50, 19}, {50, 40}, {140, 85}, {130, 90}}) {
    steps.Expect(x, y, kSlate);
  }
  writer.Save("writer_jpeg", movie, steps);
}

// A blue rectangle at half alpha over a red one on white: purple where they overlap, light blue
// over white.
void HalfTransparentOverOpaque(SceneWriter& writer) {
  swf::Movie movie;
  SetUpStage(movie, kWhite);
  movie.Add(Rectangle(80, 60, kRed)).MoveTo(20, 20);
  swf::DisplayItem blue = movie.Add(Rectangle(80, 60, kBlue));
  blue.MoveTo(60, 50);
  blue.MultColor(1, 1, 1, 0.5);
  movie.NextFrame();
  constexpr int kBlendTolerance = 3;
  Steps steps;
  steps.Expect(30, 30, kRed).Expect(80, 70, {128, 0, 128}, kBlendTolerance);
  steps.Expect(120, 100, {128, 128, 255}, kBlendTolerance);
  writer.Save("writer_alpha", movie, steps);
}

// A clip filled red over the whole stage, masked by a blue 60 by 40 rectangle at (70, 50): red
// only inside the rectangle, white around it, and never the mask's own blue.
void MaskLimitsClip(SceneWriter& writer) {
  auto clip = std::make_shared<swf::MovieClip>();
  clip->Add(Rectangle(200, 150, kRed));
  clip->NextFrame();
  swf::Movie movie;
  SetUpStage(movie, kWhite);
  swf::DisplayItem mask = movie.Add(Rectangle(60, 40, kBlue));
  mask.MoveTo(70, 50);
  mask.SetMaskLevel(2);
  movie.Add(clip);
  movie.NextFrame();
  Steps steps;
  steps.Expect(70, 50, kRed).Expect(129, 89, kRed);
  for (auto [x, y] : {std::pair{5, 5}, {69, 70}, {130, 70}, {100, 49}, {100, 90}}) {
    steps.Expect(x, y, kWhite);
  }
  writer.Save("writer_mask", movie, steps);
}

// Frame 1 (red) jumps to the label "ready" in frame 3 (blue), past frame 2 (magenta), which
// would stop there; the button in frame 3 sends the movie to frame 4 (green) when pressed.
void FrameActionAndButton(SceneWriter& writer) {
  auto button = SquareButton(50, kBlack);
  button->AddAction(writer.Script("gotoAndStop(4);"), swf::button_condition::kPress);

  swf::Movie movie;
  SetUpStage(movie, kWhite);
  swf::DisplayItem shown;
  writer.AddFrame(movie, shown, kRed, "", "gotoAndStop('ready');");
  writer.AddFrame(movie, shown, kMagenta, "", "stop();");
  movie.Add(button).MoveTo(120, 40);
  writer.AddFrame(movie, shown, kBlue, "ready", "stop();");
  writer.AddFrame(movie, shown, kGreen, "", "stop();");
  Steps steps;
  steps.Expect(kIndicatorX, kIndicatorY, kBlue).Expect(145, 65, kBlack).Click(145, 65);
  steps.Expect(kIndicatorX, kIndicatorY, kGreen);
  writer.Save("writer_frames_button", movie, steps);
}

// "AB" 64 pixels high in blue, in a font whose glyphs are 512-unit squares 600 units apart, with
// its baseline starting at (20, 100): squares at x 20 to 52 and 57.5 to 89.5, y 68 to 100.
void TextInFdbFont(SceneWriter& writer) {
  const auto fdb =
      writer.MediaFile("squares.fdb", test::MakeFdb("Scene Squares", {{u'A', 600}, {u'B', 600}}));
  auto text = std::make_shared<swf::Text>();
  text->SetFont(swf::LoadFdbFont(fdb, writer.Sinks()));
  text->SetHeight(64);
  text->SetColor({0, 0, 255, 255});
  text->AddUtf8String("AB");
  swf::Movie movie;
  SetUpStage(movie, kWhite);
  movie.Add(text).MoveTo(20, 100);
  movie.NextFrame();
  Steps steps;
  steps.Expect(22, 70, kBlue).Expect(50, 98, kBlue).Expect(73, 84, kBlue);
  for (auto [x, y] : {std::pair{55, 84}, {36, 65}, {36, 103}, {17, 84}, {93, 84}}) {
    steps.Expect(x, y, kWhite);
  }
  writer.Save("writer_text", movie, steps);
}

// The FDB file the font converter writes for the text, in DejaVu Sans (installed by the project's
// setup); null, reported, when the font cannot be had.
std::shared_ptr<const swf::Font> DejaVuSansFont(SceneWriter& writer, std::string_view text) {
  const fonts::FontRequest request{"DejaVu Sans"};
  auto engine = fonts::FontEngine::Create();
  auto face = engine.Ok() ? engine.Value().OpenFace(request)
                          : base::Result<std::unique_ptr<fonts::FontFace>>(engine.GetError());
  if (!face.Ok()) {
    writer.Sinks().Error(face.GetError().message);
    return nullptr;
  }
  fonts::FdbFontConverter converter(*face.Value(), request);
  converter.AddText(text);
  return swf::LoadFdbFont(writer.MediaFile("dejavu_sans.fdb", converter.FdbBytes()),
                          writer.Sinks());
}

// "OI" 100 pixels high in DejaVu Sans, its baseline starting at (20, 110): the ring of the O
// filled, its counter left empty (the outlines' fill sides are right), the I's stem filled.
void TextInConvertedFont(SceneWriter& writer) {
  constexpr std::string_view kText = "OI";
  auto text = std::make_shared<swf::Text>();
  text->SetFont(DejaVuSansFont(writer, kText));
  text->SetHeight(100);
  text->SetColor({0, 0, 255, 255});
  text->AddUtf8String(kText);
  swf::Movie movie;
  SetUpStage(movie, kWhite);
  movie.Add(text).MoveTo(20, 110);
  movie.NextFrame();
  // DejaVu Sans draws the O from x 26 to 92 with a 10-pixel ring at mid-height (y 74), and the
  // I's stem from x 109 to 117.
  Steps steps;
  steps.Expect(30, 74, kBlue).Expect(88, 74, kBlue).Expect(113, 74, kBlue);
  steps.Expect(59, 74, kWhite).Expect(100, 74, kWhite).Expect(113, 30, kWhite);
  writer.Save("writer_text_converted_font", movie, steps);
}

// An MP3 event sound started in frame 1; frame 2 turns the stage green, so the movie is known to
// have played past the sound's start.
void MovieWithSound(SceneWriter& writer) {
  const auto mp3 = writer.MediaFile("silence.mp3", test::MakeMp3({}));
  auto sound = swf::LoadMp3Sound(
      mp3, swf::sound_flags::kMp3 | swf::sound_flags::kRate44k | swf::sound_flags::k16Bit,
      writer.Sinks());
  swf::Movie movie;
  SetUpStage(movie, kWhite);
  swf::DisplayItem shown = movie.Add(Rectangle(200, 150, kRed));
  movie.StartSound(sound);
  movie.NextFrame();
  movie.Remove(shown);
  movie.Add(Rectangle(200, 150, kGreen));
  movie.AddAction(writer.Script("stop();"));
  movie.NextFrame();
  Steps steps;
  steps.Expect(100, 75, kGreen);
  writer.Save("writer_sound", movie, steps);
}

}  // namespace

void WriteWriterScenes(SceneWriter& writer) {
  ShapeOnBackground(writer);
  JpegAtPositionAndScale(writer);
  HalfTransparentOverOpaque(writer);
  MaskLimitsClip(writer);
  FrameActionAndButton(writer);
  TextInFdbFont(writer);
  TextInConvertedFont(writer);
  MovieWithSound(writer);
}

}  // namespace lumiframe::scenes
