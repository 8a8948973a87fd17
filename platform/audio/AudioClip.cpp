/*
 * Builds audio clips from encoded WAV or Ogg Vorbis bytes, reading just enough of the headers to
 * learn the format, sample rate, channel count and length; the samples are not decoded. Load and
 * CreateSilent both produce a byte buffer and pass it to FromBytes, which picks a parser by the
 * leading tag and keeps the bytes beside the parsed facts. Bad data ends in a FormatError that
 * names the origin. A clip without data answers its getters with empty or zero values.
 */
#include "platform/audio/AudioClip.hpp"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {
namespace {

// Reads little-endian whatever the machine's byte order. The bytes are widened before shifting, as
// a byte of 128 or more shifted by 24 would not fit a signed int. None of the Read helpers check
// bounds, so callers must do it first.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

std::uint16_t ReadU16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint16_t(b[at] | b[at + 1] << 8);
}

std::uint64_t ReadU64(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint64_t(ReadU32(b, at)) | std::uint64_t(ReadU32(b, at + 4)) << 32;
}

// Compares without reading past the end: a tag that would not fit simply does not match, so this
// also works on an empty buffer.
bool HasTag(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

// Writes the low half first, and Put16 the low byte first, matching the order ReadU32 expects.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, std::uint16_t(v));
    Put16(out, std::uint16_t(v >> 16));
}

struct Parsed {
    AudioClipFormat Format;
    int SampleRate;
    int Channels;
    double Length;
};

[[noreturn]] void Fail(std::string_view origin, std::string_view why) {
    throw FormatError("Cannot read audio clip " + std::string(origin) + ": " + std::string(why));
}

// Walks the chunks from offset 12 until the data chunk. The file must hold a valid format chunk
// before it, because the length is worked out from that chunk's values.
Parsed ParseWav(const std::vector<std::uint8_t>& b, std::string_view origin) {
    if (b.size() < 12 || !HasTag(b, 8, "WAVE")) Fail(origin, "not a WAVE file");
    std::size_t at = 12;
    int channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t blockAlign = 0;
    bool haveFormat = false;
    while (at + 8 <= b.size()) {
        std::uint32_t size = ReadU32(b, at + 4);
        std::size_t body = at + 8;
        if (HasTag(b, at, "fmt ")) {
            // The first 16 bytes of the body hold every field read below, so this one check covers
            // all those reads.
            if (size < 16 || body + 16 > b.size()) Fail(origin, "short format chunk");
            std::uint16_t tag = ReadU16(b, body);
            // PCM, IEEE float and the extensible header are what decoders take.
            if (tag != 1 && tag != 3 && tag != 0xFFFE) Fail(origin, "compressed WAV data is not supported");
            channels = ReadU16(b, body + 2);
            rate = ReadU32(b, body + 4);
            blockAlign = ReadU16(b, body + 12);
            // Zero is refused here because blockAlign and rate are divisors further down.
            if (channels == 0 || rate == 0 || blockAlign == 0) Fail(origin, "invalid format chunk");
            haveFormat = true;
        } else if (HasTag(b, at, "data")) {
            if (!haveFormat) Fail(origin, "data chunk before the format chunk");
            if (body + size > b.size()) Fail(origin, "data chunk is truncated");
            // blockAlign is the bytes of one sample across all channels. The integer division
            // drops an incomplete last frame: 10 bytes at 4 per frame count as 2. For 352800 bytes
            // at 4 per frame and 44100 Hz this gives 88200 frames, or 2 seconds.
            double frames = double(size / blockAlign);
            return {AudioClipFormat::Wav, int(rate), channels, frames / rate};
        }
        // Chunks are padded to an even size.
        at = body + std::size_t(size) + (size & 1u);
    }
    Fail(origin, haveFormat ? "no data chunk" : "no format chunk");
}

// Takes channels and rate from the start of the file and the length from its end, without walking
// the pages between.
Parsed ParseOgg(const std::vector<std::uint8_t>& b, std::string_view origin) {
    // First page: 27-byte header, segment table, then the Vorbis identification packet.
    if (b.size() < 28) Fail(origin, "truncated Ogg page");
    std::size_t segments = b[26];
    // Byte 26 counts the segment table entries, one byte each, so with one segment the packet
    // starts at 28, its channel count is at 39 and its rate at 40 to 43. The 16 bytes checked next
    // end with the rate.
    std::size_t packet = 27 + segments;
    if (packet + 16 > b.size()) Fail(origin, "truncated Ogg page");
    if (b[packet] != 1 || !HasTag(b, packet + 1, "vorbis")) Fail(origin, "only Ogg Vorbis is supported");
    int channels = b[packet + 11];
    std::uint32_t rate = ReadU32(b, packet + 12);
    if (channels == 0 || rate == 0) Fail(origin, "invalid Vorbis header");
    // The last page's granule position is the total sample count per channel.
    for (std::size_t at = b.size() - 27 + 1; at-- > 0;) {
        // The version byte after the tag must be 0, which rules out some chance matches of "OggS"
        // inside packet data.
        if (HasTag(b, at, "OggS") && b[at + 4] == 0) {
            std::uint64_t granule = ReadU64(b, at + 6);
            // All bits set is Ogg's mark for a page on which no packet ends, so it must not be
            // taken as a sample count. A granule of 132300 at 44100 Hz gives 3 seconds.
            if (granule == ~std::uint64_t{0}) Fail(origin, "last Ogg page has no position");
            return {AudioClipFormat::OggVorbis, int(rate), channels, double(granule) / rate};
        }
    }
    Fail(origin, "no Ogg page found");
}

} // namespace

// Chooses the parser by content, not by file extension. Parsing comes first and throws on failure,
// so the bytes are moved into the clip only once they have been understood.
AudioClip AudioClip::FromBytes(std::string name, std::vector<std::uint8_t> bytes, std::string_view origin) {
    Parsed parsed;
    if (HasTag(bytes, 0, "RIFF")) {
        parsed = ParseWav(bytes, origin);
    } else if (HasTag(bytes, 0, "OggS")) {
        parsed = ParseOgg(bytes, origin);
    } else {
        Fail(origin, "neither a WAV nor an Ogg file");
    }
    auto data = std::make_shared<Data>();
    data->Name = std::move(name);
    data->Format = parsed.Format;
    data->SampleRate = parsed.SampleRate;
    data->Channels = parsed.Channels;
    data->Length = parsed.Length;
    data->Bytes = std::move(bytes);
    return AudioClip(std::move(data));
}

AudioClip AudioClip::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FormatError("Cannot read audio clip " + path.string() + ": file cannot be opened");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The clip is named after the file without folder or extension, so sounds/click.wav becomes
    // "click"; errors still show the full path.
    return FromBytes(path.stem().string(), std::move(bytes), path.string());
}

// Writes a complete 16-bit mono PCM file of zeros and parses it again, so a silent clip carries
// real encoded bytes like a loaded one.
AudioClip AudioClip::CreateSilent(std::string name, double lengthSeconds, int sampleRate) {
    if (!std::isfinite(lengthSeconds) || lengthSeconds < 0) {
        throw ArgumentOutOfRange("lengthSeconds", std::to_string(lengthSeconds),
                                 "Clip length must be a finite number of seconds, at least 0");
    }
    if (sampleRate <= 0) {
        throw ArgumentOutOfRange("sampleRate", std::to_string(sampleRate), "Sample rate must be positive");
    }
    // Rounds to whole frames, so the parsed length can differ slightly from the one asked for.
    // Half a second at 44100 Hz gives 22050 frames and 44100 data bytes.
    auto frames = std::uint32_t(std::llround(lengthSeconds * sampleRate));
    std::uint32_t dataSize = frames * 2;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    for (char c : std::string_view("RIFF")) out.push_back(std::uint8_t(c));
    // The RIFF size leaves out its own tag and size field, so it is the 44 header bytes less 8,
    // plus the data.
    Put32(out, 36 + dataSize);
    for (char c : std::string_view("WAVEfmt ")) out.push_back(std::uint8_t(c));
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, std::uint32_t(sampleRate));
    Put32(out, std::uint32_t(sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    for (char c : std::string_view("data")) out.push_back(std::uint8_t(c));
    Put32(out, dataSize);
    out.resize(out.size() + dataSize, 0);
    // Built before name is moved into the call, since it copies the text.
    std::string origin = "'" + name + "' (in memory)";
    return FromBytes(std::move(name), std::move(out), origin);
}

const std::string& AudioClip::Name() const {
    // Static, so that the reference returned for a clip without data stays valid after the call.
    static const std::string none;
    return _data ? _data->Name : none;
}

double AudioClip::Length() const { return _data ? _data->Length : 0.0; }
AudioClipFormat AudioClip::Format() const { return _data ? _data->Format : AudioClipFormat::Wav; }
int AudioClip::SampleRate() const { return _data ? _data->SampleRate : 0; }
int AudioClip::Channels() const { return _data ? _data->Channels : 0; }

const std::vector<std::uint8_t>& AudioClip::EncodedBytes() const {
    static const std::vector<std::uint8_t> none;
    return _data ? _data->Bytes : none;
}

} // namespace Brackwell::Platform
