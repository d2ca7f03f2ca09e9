#include "video/audio_decoder.h"

#include <algorithm>
#include <string>

#include "video/audio_format.h"
#include "video/ffmpeg_handles.h"
#include "video/ffmpeg_text.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
}

namespace lumiframe::video {
namespace {

using base::ErrorKind;
using base::MakeError;

// The movie's sounds are MP3s (the SWF carries nothing else). Holding the demuxer to "mp3" and
// the protocol to "file" keeps a crafted file (a list of other files named .mp3, say) from making
// us read other files or the network.
constexpr char kFormats[] = "mp3";
constexpr char kProtocols[] = "file";

// A damaged frame is skipped, as players do (the decoder conceals the gap), rather than failing
// a whole export over one glitch.
bool IsDamagedFrame(int code) { return code == AVERROR_INVALIDDATA; }

// The input side of the resampler, compared with each decoded frame so that a stream that
// changes rate or channels mid-way is converted correctly instead of being read wrongly.
class InputShape {
 public:
  InputShape() = default;
  InputShape(const InputShape&) = delete;
  InputShape& operator=(const InputShape&) = delete;
  ~InputShape() { av_channel_layout_uninit(&layout_); }

  bool Matches(const AVFrame& frame) const {
    return format_ == frame.format && rate_ == frame.sample_rate &&
           av_channel_layout_compare(&layout_, &frame.ch_layout) == 0;
  }
  void Set(const AVFrame& frame) {
    format_ = frame.format;
    rate_ = frame.sample_rate;
    av_channel_layout_uninit(&layout_);
    av_channel_layout_copy(&layout_, &frame.ch_layout);
  }
  // Matches no frame, so the next one sets the resampler up afresh.
  void Clear() { format_ = AV_SAMPLE_FMT_NONE; }
  bool Empty() const { return format_ == AV_SAMPLE_FMT_NONE; }

 private:
  int format_ = AV_SAMPLE_FMT_NONE;
  int rate_ = 0;
  AVChannelLayout layout_ = {};
};

// A layout that names its channels; files that give only a count get the usual one for it.
AVChannelLayout NamedLayout(const AVChannelLayout& layout) {
  AVChannelLayout named = {};
  if (layout.order == AV_CHANNEL_ORDER_UNSPEC) {
    av_channel_layout_default(&named, layout.nb_channels);
  } else {
    av_channel_layout_copy(&named, &layout);
  }
  return named;
}

}  // namespace

struct AudioDecoder::State {
  std::string name;  // the file, for messages
  ffmpeg::Input input;
  int streamIndex = -1;
  ffmpeg::CodecContext codec;
  ffmpeg::Frame frame{av_frame_alloc()};
  ffmpeg::Packet packet{av_packet_alloc()};
  ffmpeg::Resampler resampler;
  InputShape shape;  // what the resampler is set up for
  // Converted samples not yet handed out: at most a Read's worth and one decoded frame.
  std::vector<float> pending;
  bool sentEnd = false;  // the decoder was told the input ended
  bool ended = false;    // decoder and resampler are drained

  base::Error Fail(ErrorKind kind, const std::string& what, int code) const {
    return MakeError(kind, what + " \"" + name + "\": " + ffmpeg::ErrorText(code));
  }
  std::size_t PendingFrames() const { return pending.size() / kMixChannels; }

  base::Status OpenInput(const std::filesystem::path& path);
  base::Status OpenCodec();
  base::Status ConfigureResampler(const AVFrame& input);
  base::Status Convert(const AVFrame* input);
  base::Status DecodeMore();
  base::Status FeedPacket();
};

AudioDecoder::AudioDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
AudioDecoder::~AudioDecoder() = default;

base::Result<std::unique_ptr<AudioDecoder>> AudioDecoder::Open(const std::filesystem::path& path) {
  auto state = std::make_unique<State>();
  state->name = path.string();
  if (!state->frame || !state->packet) {
    return state->Fail(ErrorKind::kIo, "Out of memory decoding", AVERROR(ENOMEM));
  }
  auto opened = state->OpenInput(path);
  if (opened) opened = state->OpenCodec();
  if (!opened) return opened.GetError();
  return std::unique_ptr<AudioDecoder>(new AudioDecoder(std::move(state)));
}

base::Status AudioDecoder::State::OpenInput(const std::filesystem::path& path) {
  AVDictionary* options = nullptr;
  av_dict_set(&options, "format_whitelist", kFormats, 0);
  av_dict_set(&options, "protocol_whitelist", kProtocols, 0);
  AVFormatContext* raw = nullptr;
  int code = avformat_open_input(&raw, ffmpeg::FileUrl(path).c_str(), nullptr, &options);
  av_dict_free(&options);
  if (code < 0) {
    const bool notAnMp3 = code == AVERROR_INVALIDDATA || code == AVERROR(EINVAL);
    return Fail(notAnMp3 ? ErrorKind::kInvalidInput : ErrorKind::kIo, "Cannot open the sound",
                code);
  }
  input.reset(raw);
  if ((code = avformat_find_stream_info(raw, nullptr)) < 0) {
    return Fail(ErrorKind::kInvalidInput, "Cannot read the sound", code);
  }
  return base::Done{};
}

base::Status AudioDecoder::State::OpenCodec() {
  const AVCodec* decoder = nullptr;
  int code = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
  if (code < 0) return Fail(ErrorKind::kInvalidInput, "No audio in the sound", code);
  streamIndex = code;
  codec.reset(avcodec_alloc_context3(decoder));
  if (!codec) return Fail(ErrorKind::kIo, "Out of memory decoding", AVERROR(ENOMEM));
  const AVStream* stream = input->streams[streamIndex];
  code = avcodec_parameters_to_context(codec.get(), stream->codecpar);
  // Lets the decoder trim the encoder's delay and padding by the stream's timestamps.
  codec->pkt_timebase = stream->time_base;
  if (code >= 0) code = avcodec_open2(codec.get(), decoder, nullptr);
  if (code < 0) return Fail(ErrorKind::kInvalidInput, "Cannot decode the sound", code);
  return base::Done{};
}

base::Result<int> AudioDecoder::Read(int frames, std::vector<float>& out) {
  State& s = *state_;
  const auto wanted = static_cast<std::size_t>(std::max(frames, 0));
  while (s.PendingFrames() < wanted && !s.ended) {
    if (auto status = s.DecodeMore(); !status) return status.GetError();
  }
  const auto count = std::min(s.PendingFrames(), wanted);
  const auto end = s.pending.begin() + static_cast<std::ptrdiff_t>(count * kMixChannels);
  out.insert(out.end(), s.pending.begin(), end);
  // What was read goes, or a sound read in pieces that never end on a decoded frame's end would
  // keep all of itself decoded until it ends: minutes of music are tens of megabytes.
  s.pending.erase(s.pending.begin(), end);
  return static_cast<int>(count);
}

base::Status AudioDecoder::Rewind() {
  State& s = *state_;
  // Time 0 rather than the stream's start time: the first packet, not the one holding the first
  // audible sample, so that the encoder delay is skipped again as on the first play.
  const int code = av_seek_frame(s.input.get(), s.streamIndex, 0, AVSEEK_FLAG_BACKWARD);
  if (code < 0) return s.Fail(ErrorKind::kIo, "Cannot rewind the sound", code);
  avcodec_flush_buffers(s.codec.get());
  // The resampler is set up afresh from the next frame, dropping what it held of the end.
  s.shape.Clear();
  s.pending.clear();
  s.sentEnd = false;
  s.ended = false;
  return base::Done{};
}

// One step of decoding: a frame converted into `pending`, a packet fed to the decoder, or at the
// end the decoder and resampler drained.
base::Status AudioDecoder::State::DecodeMore() {
  const int code = avcodec_receive_frame(codec.get(), frame.get());
  if (code == AVERROR(EAGAIN)) return FeedPacket();
  if (code == AVERROR_EOF) {
    ended = true;
    return shape.Empty() ? base::Status(base::Done{}) : Convert(nullptr);
  }
  if (IsDamagedFrame(code)) return base::Done{};
  if (code < 0) return Fail(ErrorKind::kInvalidInput, "Cannot decode the sound", code);
  auto status = shape.Matches(*frame) ? base::Status(base::Done{}) : ConfigureResampler(*frame);
  if (status) status = Convert(frame.get());
  av_frame_unref(frame.get());
  return status;
}

base::Status AudioDecoder::State::FeedPacket() {
  // A decoder that wants input after being told of the end would otherwise keep us looping.
  if (sentEnd) return Fail(ErrorKind::kInvalidInput, "Cannot decode the sound", AVERROR_BUG);
  int code = av_read_frame(input.get(), packet.get());
  if (code == AVERROR_EOF) {
    // A file cut short while open ends here too: the stream simply ends early.
    sentEnd = true;
    avcodec_send_packet(codec.get(), nullptr);
    return base::Done{};
  }
  if (code < 0) return Fail(ErrorKind::kIo, "Cannot read the sound", code);
  if (packet->stream_index == streamIndex) code = avcodec_send_packet(codec.get(), packet.get());
  av_packet_unref(packet.get());
  if (code < 0 && !IsDamagedFrame(code)) {
    return Fail(ErrorKind::kInvalidInput, "Cannot decode the sound", code);
  }
  return base::Done{};
}

base::Status AudioDecoder::State::ConfigureResampler(const AVFrame& input) {
  // Whatever an old setup still held is lost with a changed stream; that is a few samples.
  resampler.reset();
  SwrContext* raw = nullptr;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;  // not const: FFmpeg 5.1 takes a plain pointer
  AVChannelLayout inputLayout = NamedLayout(input.ch_layout);
  int code =
      swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_FLT, kMixRate, &inputLayout,
                          static_cast<AVSampleFormat>(input.format), input.sample_rate, 0, nullptr);
  av_channel_layout_uninit(&inputLayout);
  resampler.reset(raw);
  // Flash plays a mono sound at full level on both sides, where FFmpeg's mix would lower it 3 dB.
  static constexpr double kMonoOnBothSides[kMixChannels] = {1.0, 1.0};
  if (code >= 0 && input.ch_layout.nb_channels == 1) {
    code = swr_set_matrix(resampler.get(), kMonoOnBothSides, 1);
  }
  if (code >= 0) code = swr_init(resampler.get());
  if (code < 0) return Fail(ErrorKind::kInvalidInput, "Cannot convert the sound", code);
  shape.Set(input);
  return base::Done{};
}

// Appends the resampled samples of `input` (nullptr: what the resampler still holds).
base::Status AudioDecoder::State::Convert(const AVFrame* input) {
  const int inputFrames = input ? input->nb_samples : 0;
  const int room = swr_get_out_samples(resampler.get(), inputFrames);
  if (room < 0) return Fail(ErrorKind::kInvalidInput, "Cannot convert the sound", room);
  const std::size_t oldSize = pending.size();
  pending.resize(oldSize + static_cast<std::size_t>(room) * kMixChannels);
  auto* target = reinterpret_cast<std::uint8_t*>(pending.data() + oldSize);
  const int converted = swr_convert(
      resampler.get(), &target, room,
      input ? const_cast<const std::uint8_t**>(input->extended_data) : nullptr, inputFrames);
  pending.resize(oldSize + static_cast<std::size_t>(std::max(converted, 0)) * kMixChannels);
  if (converted < 0) return Fail(ErrorKind::kInvalidInput, "Cannot convert the sound", converted);
  return base::Done{};
}

}  // namespace lumiframe::video
