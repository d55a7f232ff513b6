/*
 * Tells a clip's rate, channels and frame count from its container headers without decoding any
 * samples. ReadAudioClipInfo picks a reader by the first four bytes: ReadWav walks the chunks
 * forward from the start, while ReadOgg takes the format from the first page and the length from
 * the last. Both fill the same info and give a short reason when they return false.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

namespace engine {

namespace {
// The top byte is widened to unsigned before its shift, because a byte of 128 or more moved up 24
// places does not fit a signed int.
std::uint32_t Le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
long long Le64(const std::uint8_t* p) {
    unsigned long long v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return static_cast<long long>(v);
}

bool ReadWav(const std::vector<std::uint8_t>& b, AudioClipInfo& info, std::string& reason) {
    if (b.size() < 12 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        reason = "not a WAVE file";
        return false;
    }
    size_t at = 12;
    int blockAlign = 0;
    // Each chunk is a four-byte tag, a four-byte size and the body; the loop needs all eight
    // header bytes in the buffer.
    while (at + 8 <= b.size()) {
        std::uint32_t size = Le32(b.data() + at + 4);
        const std::uint8_t* body = b.data() + at + 8;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && at + 8 + 16 <= b.size()) {
            info.channels = Le16(body + 2);
            info.sampleRate = static_cast<int>(Le32(body + 4));
            blockAlign = Le16(body + 12);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // Samples found before a usable format cannot be timed, so the walk ends with the
            // reason below.
            if (blockAlign <= 0 || info.sampleRate <= 0) break;
            if (at + 8 + size > b.size()) {
                reason = "its samples are cut short";
                return false;
            }
            // A frame is one sample for each channel: 176400 bytes at a block of 4 make 44100
            // frames, one second at 44100 Hz.
            info.frames = size / blockAlign;
            return true;
        }
        // Chunks start on even offsets, so an odd body has a pad byte: size 5 moves on by 8 + 5 +
        // 1 = 14.
        at += 8 + size + (size & 1);
    }
    reason = "no format or sample data in the WAVE file";
    return false;
}

// An Ogg Vorbis file: the rate and channels from the identification header on the first page,
// the length from the granule position of the last page.
bool ReadOgg(const std::vector<std::uint8_t>& b, AudioClipInfo& info, std::string& reason) {
    const size_t n = b.size();
    if (n < 27 + 30) {
        reason = "the Ogg file is cut short";
        return false;
    }
    const int segments = b[26];
    // Byte 26 counts the entries of the segment table, which sits between the fixed 27-byte page
    // header and the packet; with one segment the packet starts at 28.
    const size_t packet = 27 + segments;
    if (packet + 16 > n || b[packet] != 1 || std::memcmp(b.data() + packet + 1, "vorbis", 6) != 0) {
        reason = "the Ogg file holds no Vorbis stream";
        return false;
    }
    info.channels = b[packet + 11];
    info.sampleRate = static_cast<int>(Le32(b.data() + packet + 12));
    // The last page has the end-of-stream flag; a file cut short has none.
    for (size_t at = n - 27 + 1; at-- > 0;) {
        // The search runs backwards from the last offset where a 27-byte page header still fits,
        // so the first match is the last page and the reads below stay in the buffer.
        if (std::memcmp(b.data() + at, "OggS", 4) != 0) continue;
        if ((b[at + 5] & 4) == 0) break;
        info.frames = Le64(b.data() + at + 6);
        if (info.sampleRate <= 0 || info.channels <= 0 || info.frames <= 0) break;
        return true;
    }
    reason = "the Ogg file has no last page (cut short?)";
    return false;
}
}  // namespace

bool ReadAudioClipInfo(const std::vector<std::uint8_t>& bytes, AudioClipInfo& info, std::string& reason) {
    // Nothing from an earlier call survives, but a failed read can still leave some fields filled.
    info = AudioClipInfo{};
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return ReadWav(bytes, info, reason);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return ReadOgg(bytes, info, reason);
    reason = bytes.empty() ? "the file is empty" : "neither a WAVE nor an Ogg Vorbis file";
    return false;
}

}  // namespace engine
