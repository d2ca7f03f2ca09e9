#include "video/video_encoder.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "video/audio_format.h"
#include "video/ffmpeg_handles.h"
#include "video/ffmpeg_text.h"
#include "video/yuv_picture.h"
#include "video/yuv_picture_buffers.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
}

namespace lumiframe::video {
namespace {

using base::ErrorKind;
using base::MakeError;

using Options = std::vector<std::pair<const char*, const char*>>;

// The video codecs' settings of each quality, in Quality's order. x264's preset and VP9's deadline
// and cpu-used trade the encoder's time for the file's size; crf sets the picture's quality
// (without a bit-rate target it is VP9's constant-quality mode). Good favours speed: a movie of a
// few minutes at 1280x960 should encode many times faster than it plays on two cores. VP9 at
// realtime and cpu-used 8 is already as fast as libvpx goes, so Fast spares time in MP4s only.
struct QualitySettings {
  const char* x264Preset;
  const char* x264Crf;
  const char* vp9Deadline;
  const char* vp9CpuUsed;
  const char* vp9Crf;
};
constexpr QualitySettings kQualities[] = {
    {"ultrafast", "20", "realtime", "8", "32"},
    {"veryfast", "20", "realtime", "8", "32"},
    {"slow", "18", "good", "2", "30"},
};

// What a container is written with.
struct ContainerSettings {
  const char* muxer;
  const char* videoCodec;
  Options videoOptions;
  const char* audioCodec;
  std::int64_t audioBitRate;
  Options muxerOptions;
};

ContainerSettings SettingsFor(Container container, Quality quality) {
  const QualitySettings& q = kQualities[static_cast<std::size_t>(quality)];
  switch (container) {
    case Container::kMp4:
      return {.muxer = "mp4",
              .videoCodec = "libx264",
              .videoOptions = {{"preset", q.x264Preset},
                               {"crf", q.x264Crf},
                               // Lookahead on the encoding thread rather than a thread of its own
                               // with a buffer of frames: the same stream, megabytes fewer.
                               {"x264-params", "sync-lookahead=0"}},
              .audioCodec = "aac",
              .audioBitRate = 160000,
              // The index before the media, so that a browser plays while it downloads.
              .muxerOptions = {{"movflags", "+faststart"}}};
    case Container::kWebm:
      return {.muxer = "webm",
              .videoCodec = "libvpx-vp9",
              .videoOptions = {{"deadline", q.vp9Deadline},
                               {"cpu-used", q.vp9CpuUsed},
                               {"row-mt", "1"},
                               {"crf", q.vp9Crf}},
              .audioCodec = "libopus",
              .audioBitRate = 128000,
              .muxerOptions = {}};
  }
  __builtin_unreachable();  // the switch names every container
}

AVDictionary* MakeDictionary(const Options& options) {
  AVDictionary* dictionary = nullptr;
  for (const auto& [key, value] : options) av_dict_set(&dictionary, key, value, 0);
  return dictionary;
}

// Float if the encoder takes it (no precision lost on the way), else its first format.
AVSampleFormat SampleFormatFor(const AVCodec& codec) {
  for (const AVSampleFormat* format = codec.sample_fmts; *format != AV_SAMPLE_FMT_NONE; ++format) {
    if (*format == AV_SAMPLE_FMT_FLTP || *format == AV_SAMPLE_FMT_FLT) return *format;
  }
  return codec.sample_fmts[0];
}

bool IsValid(const VideoFormat& format) {
  return format.width > 0 && format.height > 0 && format.width % 2 == 0 && format.height % 2 == 0 &&
         format.rateNumerator > 0 && format.rateDenominator > 0;
}

}  // namespace

struct VideoEncoder::State {
  std::string name;  // the file, for messages
  VideoFormat format;
  ffmpeg::Output output;
  ffmpeg::CodecContext video;
  AVStream* videoStream = nullptr;
  std::optional<YuvPicture> picture;  // for frames given as cairo's pixels
  std::int64_t frameCount = 0;
  ffmpeg::CodecContext audio;  // none when the file has no sound
  AVStream* audioStream = nullptr;
  ffmpeg::Resampler converter;
  ffmpeg::Frame sound{av_frame_alloc()};
  std::vector<float> waiting;  // samples short of a whole encoder frame
  std::int64_t sampleCount = 0;
  ffmpeg::Packet packet{av_packet_alloc()};
  bool finished = false;

  base::Error Fail(const std::string& what, int code) const {
    return MakeError(ErrorKind::kIo, what + " \"" + name + "\": " + ffmpeg::ErrorText(code));
  }
  base::Error MissingCodec(const char* codec) const {
    return MakeError(ErrorKind::kIo, std::string("The ") + codec + " encoder, needed for \"" +
                                         name + "\", is missing");
  }

  base::Status OpenVideo(const ContainerSettings& settings);
  base::Status OpenAudio(const ContainerSettings& settings);
  base::Status OpenConverter();
  base::Status OpenCodec(AVCodecContext& codec, AVStream& stream, const Options& options);
  base::Status CreateFile(const std::string& url, const Options& options);
  base::Status EncodeAudio(const float* samples, int frames);
  base::Status Send(AVCodecContext& codec, const AVStream& stream, const AVFrame* frame);
  base::Status WriteTrailer();
};

VideoEncoder::VideoEncoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
VideoEncoder::~VideoEncoder() = default;

base::Result<std::unique_ptr<VideoEncoder>> VideoEncoder::Open(const std::filesystem::path& path,
                                                               const VideoFormat& format) {
  auto state = std::make_unique<State>();
  state->name = path.string();
  state->format = format;
  if (!IsValid(format)) {
    return MakeError(ErrorKind::kInvalidInput,
                     "Video size must be even and positive, and the frame rate positive, for \"" +
                         state->name + "\"");
  }
  if (!state->sound || !state->packet) {
    return state->Fail("Out of memory writing", AVERROR(ENOMEM));
  }
  const ContainerSettings settings = SettingsFor(format.container, format.quality);
  const std::string url = ffmpeg::FileUrl(path);
  AVFormatContext* output = nullptr;
  int code = avformat_alloc_output_context2(&output, nullptr, settings.muxer, url.c_str());
  if (code < 0) return state->Fail("Cannot start", code);
  state->output.reset(output);
  auto opened = state->OpenVideo(settings);
  if (opened && format.withAudio) opened = state->OpenAudio(settings);
  // The file is made only once the codecs are ready, so a missing codec leaves nothing behind.
  if (opened) opened = state->CreateFile(url, settings.muxerOptions);
  if (!opened) return opened.GetError();
  return std::unique_ptr<VideoEncoder>(new VideoEncoder(std::move(state)));
}

base::Status VideoEncoder::State::CreateFile(const std::string& url, const Options& options) {
  int code = avio_open(&output->pb, url.c_str(), AVIO_FLAG_WRITE);
  if (code < 0) return Fail("Cannot create", code);
  AVDictionary* dictionary = MakeDictionary(options);
  code = avformat_write_header(output.get(), &dictionary);
  av_dict_free(&dictionary);
  if (code < 0) return Fail("Cannot write", code);
  return base::Done{};
}

base::Status VideoEncoder::State::OpenVideo(const ContainerSettings& settings) {
  const AVCodec* codec = avcodec_find_encoder_by_name(settings.videoCodec);
  if (!codec) return MissingCodec(settings.videoCodec);
  video.reset(avcodec_alloc_context3(codec));
  videoStream = avformat_new_stream(output.get(), nullptr);
  if (!video || !videoStream) return Fail("Out of memory writing", AVERROR(ENOMEM));
  AVCodecContext& c = *video;
  c.width = format.width;
  c.height = format.height;
  c.pix_fmt = AV_PIX_FMT_YUV420P;
  // One tick a frame, so frame n starts at exactly n / rate seconds.
  av_reduce(&c.framerate.num, &c.framerate.den, format.rateNumerator, format.rateDenominator,
            INT32_MAX);
  c.time_base = av_inv_q(c.framerate);
  // Tagged, or players guess BT.601 for small pictures and BT.709 for large ones.
  c.color_range = AVCOL_RANGE_MPEG;
  c.colorspace = AVCOL_SPC_BT709;
  c.color_primaries = AVCOL_PRI_BT709;
  c.color_trc = AVCOL_TRC_BT709;
  c.thread_count = 0;  // as many as there are cores
  if (auto status = OpenCodec(c, *videoStream, settings.videoOptions); !status) return status;
  videoStream->avg_frame_rate = c.framerate;
  auto created = YuvPicture::Create(c.width, c.height);
  if (!created) return Fail("Out of memory writing", AVERROR(ENOMEM));
  picture.emplace(std::move(created).Value());
  return base::Done{};
}

base::Status VideoEncoder::State::OpenAudio(const ContainerSettings& settings) {
  const AVCodec* codec = avcodec_find_encoder_by_name(settings.audioCodec);
  if (!codec) return MissingCodec(settings.audioCodec);
  audio.reset(avcodec_alloc_context3(codec));
  audioStream = avformat_new_stream(output.get(), nullptr);
  if (!audio || !audioStream) return Fail("Out of memory writing", AVERROR(ENOMEM));
  AVCodecContext& c = *audio;
  c.sample_fmt = SampleFormatFor(*codec);
  c.sample_rate = kMixRate;
  c.ch_layout = AV_CHANNEL_LAYOUT_STEREO;
  c.bit_rate = settings.audioBitRate;
  c.time_base = {1, kMixRate};
  if (auto status = OpenCodec(c, *audioStream, {}); !status) return status;
  return OpenConverter();
}

// The mix format to the encoder's sample format (the same stereo at the same rate), one encoder
// frame at a time.
base::Status VideoEncoder::State::OpenConverter() {
  AVChannelLayout* stereo = &audio->ch_layout;
  SwrContext* raw = nullptr;
  int code = swr_alloc_set_opts2(&raw, stereo, audio->sample_fmt, kMixRate, stereo,
                                 AV_SAMPLE_FMT_FLT, kMixRate, 0, nullptr);
  converter.reset(raw);
  if (code >= 0) code = swr_init(converter.get());
  if (code < 0) return Fail("Cannot convert the sound for", code);
  sound->format = audio->sample_fmt;
  sound->sample_rate = kMixRate;
  sound->nb_samples = audio->frame_size;
  av_channel_layout_copy(&sound->ch_layout, stereo);
  code = av_frame_get_buffer(sound.get(), 0);
  return code < 0 ? base::Status(Fail("Out of memory writing", code)) : base::Done{};
}

base::Status VideoEncoder::State::OpenCodec(AVCodecContext& codec, AVStream& stream,
                                            const Options& options) {
  if (output->oformat->flags & AVFMT_GLOBALHEADER) codec.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* dictionary = MakeDictionary(options);
  int code = avcodec_open2(&codec, codec.codec, &dictionary);
  av_dict_free(&dictionary);
  if (code >= 0) code = avcodec_parameters_from_context(stream.codecpar, &codec);
  if (code < 0) {
    return Fail(std::string("Cannot start the ") + codec.codec->name + " encoder for", code);
  }
  stream.time_base = codec.time_base;  // a hint; the muxer may choose a finer one
  return base::Done{};
}

base::Status VideoEncoder::AddFrame(const FramePixels& frame) {
  if (auto converted = state_->picture->ConvertFrom(frame); !converted) return converted;
  return AddFrame(*state_->picture);
}

base::Status VideoEncoder::AddFrame(YuvPicture& picture) {
  State& s = *state_;
  if (s.finished) return s.Fail("A frame after finishing", AVERROR(EINVAL));
  if (picture.Width() != s.format.width || picture.Height() != s.format.height) {
    return MakeError(ErrorKind::kInvalidInput, "Frame of the wrong size for \"" + s.name + "\"");
  }
  AVFrame* frame = picture.buffers_->frame.get();
  frame->pts = s.frameCount++;
  return s.Send(*s.video, *s.videoStream, frame);
}

base::Status VideoEncoder::AddAudio(std::span<const float> samples) {
  State& s = *state_;
  if (s.finished) return s.Fail("Sound after finishing", AVERROR(EINVAL));
  if (!s.audio) return base::Done{};  // a silent video: the sound has nowhere to go
  s.waiting.insert(s.waiting.end(), samples.begin(), samples.end());
  const std::size_t frameFloats = static_cast<std::size_t>(s.audio->frame_size) * kMixChannels;
  std::size_t used = 0;
  for (; s.waiting.size() - used >= frameFloats; used += frameFloats) {
    auto status = s.EncodeAudio(s.waiting.data() + used, s.audio->frame_size);
    if (!status) return status;
  }
  s.waiting.erase(s.waiting.begin(), s.waiting.begin() + static_cast<std::ptrdiff_t>(used));
  return base::Done{};
}

base::Status VideoEncoder::Finish() {
  State& s = *state_;
  if (s.finished) return s.Fail("Finishing twice", AVERROR(EINVAL));
  s.finished = true;
  if (s.audio) {
    // The short last frame is padded with silence by the encoder, which still records its true
    // length, so the sound does not outlast the pictures.
    const int rest = static_cast<int>(s.waiting.size() / kMixChannels);
    auto status = rest > 0 ? s.EncodeAudio(s.waiting.data(), rest) : base::Status(base::Done{});
    if (status) status = s.Send(*s.audio, *s.audioStream, nullptr);
    if (!status) return status;
  }
  if (auto status = s.Send(*s.video, *s.videoStream, nullptr); !status) return status;
  return s.WriteTrailer();
}

base::Status VideoEncoder::State::EncodeAudio(const float* samples, int frames) {
  int code = av_frame_make_writable(sound.get());
  if (code < 0) return Fail("Out of memory writing", code);
  sound->nb_samples = frames;
  const auto* input = reinterpret_cast<const std::uint8_t*>(samples);
  code = swr_convert(converter.get(), sound->data, frames, &input, frames);
  if (code < 0) return Fail("Cannot convert the sound for", code);
  sound->pts = sampleCount;
  sampleCount += frames;
  return Send(*audio, *audioStream, sound.get());
}

// Encodes `frame` (nullptr: drains the encoder) and writes the packets that come out.
base::Status VideoEncoder::State::Send(AVCodecContext& codec, const AVStream& stream,
                                       const AVFrame* frame) {
  int code = avcodec_send_frame(&codec, frame);
  if (code < 0) return Fail("Cannot encode", code);
  for (;;) {
    code = avcodec_receive_packet(&codec, packet.get());
    if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return base::Done{};
    if (code < 0) return Fail("Cannot encode", code);
    av_packet_rescale_ts(packet.get(), codec.time_base, stream.time_base);
    packet->stream_index = stream.index;
    code = av_interleaved_write_frame(output.get(), packet.get());
    if (code < 0) return Fail("Cannot write", code);
  }
}

base::Status VideoEncoder::State::WriteTrailer() {
  int code = av_write_trailer(output.get());
  // Closing flushes the last buffered bytes but drops a failure to write them; flush first.
  if (code >= 0) {
    avio_flush(output->pb);
    code = output->pb->error;
  }
  const int closed = avio_closep(&output->pb);
  if (code >= 0) code = closed;
  if (code < 0) return Fail("Cannot finish writing", code);
  return base::Done{};
}

}  // namespace lumiframe::video
