/*
 * Turns a sample buffer into a complete Ogg Vorbis stream in memory, then hands the bytes to
 * WriteBytes. EncodeOgg queues the three header packets first, feeds the samples in blocks, and
 * calls Drain after each block so that finished packets move from the Vorbis encoder into Ogg
 * pages. One Encoder holds the state for all of this, and its `ready` flag must be checked before
 * anything but its destructor uses it.
 */
#include "tools/synth/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "tools/synth/wav_writer.h"

namespace Zorvik::Brikolt::Synth {
namespace {

constexpr int kBlockFrames = 4096;  // handed to the encoder at a time

// libvorbis's state for one stream, released in the reverse order it was made.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool ready = false;

    // On a refusal only `info` has been initialised, so `ready` stays false and the destructor
    // clears nothing else.
    explicit Encoder(float quality) {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, 1, kSampleRate, quality) != 0) return;
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, 1);  // one fixed serial: the same sound makes the same bytes
        ready = true;
    }
    ~Encoder() {
        if (ready) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
            vorbis_comment_clear(&comment);
        }
        vorbis_info_clear(&info);
    }
    // libvorbis keeps pointers between these structs (the block to the dsp state, that to the
    // info), so a copy would point into the original and free its memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// Copies at once, because a page only points into the stream's memory, which the next call on the
// stream may reuse.
void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Encodes what the analysis holds, writing every page that fills.
void Drain(Encoder& e, std::vector<std::uint8_t>& out) {
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
            ogg_stream_packetin(&e.stream, &packet);
            ogg_page page;
            while (ogg_stream_pageout(&e.stream, &page) != 0) Append(out, page);
        }
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeOgg(const SampleBuffer& buffer, float quality) {
    Encoder e(quality);
    std::vector<std::uint8_t> out;
    if (!e.ready) return out;
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0) Append(out, page);  // audio starts on a page of its own

    const std::size_t frames = buffer.samples.size();
    for (std::size_t at = 0; at < frames; at += kBlockFrames) {
        // 10000 frames go in as 4096, 4096 and 1808. The count is never 0 here, which matters
        // because a count of 0 tells libvorbis that the stream has ended.
        const auto count = static_cast<int>(std::min<std::size_t>(kBlockFrames, frames - at));
        float** channels = vorbis_analysis_buffer(&e.dsp, count);
        for (int i = 0; i < count; ++i) channels[0][i] = std::clamp(buffer.samples[at + i], -1.0f, 1.0f);
        vorbis_analysis_wrote(&e.dsp, count);
        Drain(e, out);
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
    Drain(e, out);
    while (ogg_stream_flush(&e.stream, &page) != 0) Append(out, page);
    return out;
}

bool WriteOgg(const std::filesystem::path& file, const SampleBuffer& buffer, float quality, std::string& error) {
    const std::vector<std::uint8_t> bytes = EncodeOgg(buffer, quality);
    // Even a buffer without samples yields the header pages, so no bytes means the encoder was
    // refused.
    if (bytes.empty()) {
        error = file.string() + ": the Vorbis encoder refused quality " + std::to_string(quality);
        return false;
    }
    return WriteBytes(file, bytes, error);
}

}  // namespace Zorvik::Brikolt::Synth
