// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "icongen.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace icongen {
namespace {

constexpr int largestSide = 256; // an icon directory entry stores 1 to 256

struct Colour {
    std::optional<Rgb> rgb = {}; // none: transparent
    std::optional<char> standIn = {};
    int line = 0;
};

struct Row {
    int line = 0;
    // A view into the text given to parse(), which must outlive it.
    std::string_view pixels;
};

struct Drawing {
    int line = 0;
    // Each depth gives an image of its own from the same rows.
    std::vector<int> depths = {};
    std::vector<Row> rows = {};
};

// Line numbers start at 1. As the function does not return, callers go on below it as if their
// condition held.
[[noreturn]] void fail(int line, const std::string &what)
{
    throw SourceError("line " + std::to_string(line) + ": " + what);
}

// Splits at spaces and tabs; a blank line gives no words. The last word has no separator after it,
// so the search gives npos, and the minimum with the size turns that into the end of the line.
// "image 8 4" gives "image", "8" and "4".
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> result;
    for (std::size_t at = 0;;) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos)
            return result;
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        result.push_back(line.substr(at, end - at));
        at = end;
    }
}

// The whole word has to be a number. from_chars stops at the first character it cannot use, so
// "12x" is caught by comparing the end; an empty word or a value too large for int sets the error.
// It also accepts a minus sign, hence the test for a negative value.
int number(std::string_view word, int line, int base = 10)
{
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    if (error != std::errc() || end != word.data() + word.size() || value < 0)
        fail(line, "'" + std::string(word) + "' is not a number");
    return value;
}

char character(std::string_view word, int line)
{
    // A byte beyond ASCII is refused whether char is signed or not: it is then either negative,
    // and so below the space, or above '~'.
    if (word.size() != 1 || word[0] <= ' ' || word[0] > '~')
        fail(line, "'" + std::string(word) + "' is not one visible character");
    return word[0];
}

// Reads "#FF8080" as 255, 128, 128. The length is checked before the channels are cut out at
// positions 1, 3 and 5, and two hexadecimal digits cannot exceed 255, so the cast loses nothing.
Rgb rgb(std::string_view word, int line)
{
    if (word.size() != 7 || word[0] != '#')
        fail(line, "'" + std::string(word) + "' is not a colour as #RRGGBB");
    auto channel = [&](std::size_t at) {
        return static_cast<std::uint8_t>(number(word.substr(at, 2), line, 16));
    };
    return {channel(1), channel(3), channel(5)};
}

// What a picture's text says, before its drawings are turned into images.
struct Source {
    std::optional<HotSpot> hotSpot;
    std::map<char, Colour> colours;
    std::vector<Drawing> drawings;
};

// Works in two steps: first the text is cut into lines, then each line is interpreted by its first
// word. An image line also takes the rows that follow it, moving the index on past them. Colours
// are only collected here, not yet looked up, so their order relative to the images does not
// matter.
Source read(std::string_view text)
{
    std::vector<std::string_view> lines;
    // The comparison includes the size itself, so a text that ends in a newline yields one more,
    // empty, line, and an empty text yields a single one. Both are skipped later.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        // In a text with Windows line ends the carriage return would otherwise count as a pixel in
        // every row and keep a blank line from ending an image.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        at = end + 1;
    }

    Source source;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const int line = static_cast<int>(index) + 1;
        const std::vector<std::string_view> w = words(lines[index]);
        // A '#' opens a comment only where a command could stand. Inside an image the same line is
        // a row of pixels, so '#' can also be a key.
        if (w.empty() || w[0].front() == '#')
            continue;
        if (w[0] == "hotspot") {
            if (w.size() != 3)
                fail(line, "hotspot wants a column and a row");
            // The picture has one hot spot, shared by all its images.
            if (source.hotSpot)
                fail(line, "a second hotspot");
            source.hotSpot = HotSpot{number(w[1], line), number(w[2], line)};
        } else if (w[0] == "colour") {
            if (w.size() < 3 || w.size() > 4)
                fail(line, "colour wants a character, #RRGGBB or none, and maybe a stand-in");
            const char c = character(w[1], line);
            if (source.colours.contains(c))
                fail(line, std::string("colour '") + c + "' is given twice");
            Colour colour{.line = line};
            if (w[2] != "none")
                colour.rgb = rgb(w[2], line);
            if (w.size() == 4) {
                // A transparent pixel is marked in the mask, whatever the depth, and takes no
                // palette colour to be replaced.
                if (!colour.rgb)
                    fail(line, "transparency has no stand-in");
                colour.standIn = character(w[3], line);
            }
            source.colours[c] = colour;
        } else if (w[0] == "image") {
            Drawing drawing{.line = line};
            for (std::size_t d = 1; d < w.size(); ++d) {
                // The whole word is compared, so the subtraction below can give only 4 or 8.
                if (w[d] != "4" && w[d] != "8")
                    fail(line, "an image has 4 or 8 bits a pixel, not " + std::string(w[d]));
                drawing.depths.push_back(w[d][0] - '0');
            }
            if (drawing.depths.empty())
                fail(line, "image wants its bits a pixel");
            // Rows run to the first empty line or the end of the text. A line of spaces is not
            // empty: it counts as a row, and as a space cannot be a key, it is then refused. An
            // image with no rows passes here and fails in image().
            while (index + 1 < lines.size() && !lines[index + 1].empty()) {
                ++index;
                drawing.rows.push_back({static_cast<int>(index) + 1, lines[index]});
            }
            source.drawings.push_back(drawing);
        } else {
            fail(line, "'" + std::string(w[0]) + "' is none of hotspot, colour, image");
        }
    }
    return source;
}

std::optional<Rgb> colourAt(const Source &source, char c, int bitsPerPixel, int line)
{
    const auto found = source.colours.find(c);
    if (found == source.colours.end())
        fail(line, std::string("'") + c + "' is not a colour");
    const Colour &colour = found->second;
    if (bitsPerPixel > 4 || !colour.standIn)
        return colour.rgb;
    const auto standIn = source.colours.find(*colour.standIn);
    if (standIn == source.colours.end() || !standIn->second.rgb)
        fail(colour.line, std::string("stand-in '") + *colour.standIn + "' is not a colour");
    return standIn->second.rgb;
}

// Turns a drawing into palette indices and transparency marks, one of each for every pixel, row by
// row from the top. The palette grows in the order in which colours first appear, and two keys of
// the same colour share an entry. With a red and b pink, the row "ab" gives the palette black,
// red, pink and the pixels 1, 2.
Image image(const Source &source, const Drawing &drawing, int bitsPerPixel)
{
    const int height = static_cast<int>(drawing.rows.size());
    // With no rows the width becomes 0, so the check below rejects that case too.
    const int width = height ? static_cast<int>(drawing.rows.front().pixels.size()) : 0;
    if (width < 1 || width > largestSide || height > largestSide)
        fail(drawing.line,
             "an image is 1 to " + std::to_string(largestSide) + " pixels wide and high");
    // Transparent pixels point at black: Windows draws an icon by masking the screen and
    // then XOR-ing the colour, which leaves the screen as it was only where that is black.
    Image result{width, height, bitsPerPixel, {Rgb{}}, {}, {}};
    for (const Row &row : drawing.rows) {
        if (static_cast<int>(row.pixels.size()) != width)
            fail(row.line, "the row is " + std::to_string(row.pixels.size())
                               + " pixels wide, the image " + std::to_string(width));
        for (const char c : row.pixels) {
            const std::optional<Rgb> colour = colourAt(source, c, bitsPerPixel, row.line);
            // Kept apart from the index, because transparent and drawn black pixels both point at
            // entry 0.
            result.transparent.push_back(!colour);
            const Rgb rgb = colour.value_or(Rgb{});
            auto entry = std::find(result.palette.begin(), result.palette.end(), rgb);
            // Inserting may move the palette's storage, so the iterator has to be taken anew from
            // the result.
            if (entry == result.palette.end())
                entry = result.palette.insert(entry, rgb);
            result.pixels.push_back(static_cast<std::uint8_t>(entry - result.palette.begin()));
        }
    }
    // Checked after all rows, so that the message can give the full count. An index above 255
    // would have wrapped in the cast above, but such an image is thrown away here.
    if (result.palette.size() > (1u << bitsPerPixel))
        fail(drawing.line, "the image has " + std::to_string(result.palette.size())
                               + " colours with black, more than " + std::to_string(bitsPerPixel)
                               + " bits a pixel hold");
    // Tested for each image, so the hot spot must lie inside the smallest of them. Negative values
    // were already refused when the number was read.
    if (source.hotSpot && (source.hotSpot->x >= width || source.hotSpot->y >= height))
        fail(drawing.line, "the hotspot lies outside the image");
    return result;
}

// The low byte goes first, as icon files want it: 0x1234 becomes 34 12. Bits above the sixteenth
// are dropped.
void put16(Bytes &out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(Bytes &out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// PNG's numbers and zlib's checksum put the high byte first, the reverse of the icon file's.
void put32BigEndian(Bytes &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Bitmap rows are padded to whole 32-bit words and stored from the bottom up.
int stride(int width, int bitsPerPixel)
{
    // 33 mask pixels give (33 + 31) / 32 * 4 = 8 bytes, and 3 pixels at 4 bits give 4.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// The image as an icon file stores it: header, palette, colour rows, mask rows.
Bytes bitmap(const Image &image)
{
    const int colourStride = stride(image.width, image.bitsPerPixel);
    const int maskStride = stride(image.width, 1);
    Bytes out;
    // The size of this header, which the fields up to the palette must add up to: 24 bytes to the
    // data size and 16 of zeros.
    put32(out, 40);
    put32(out, image.width);
    put32(out, 2 * image.height); // the colour rows and the mask rows
    put16(out, 1);
    put16(out, image.bitsPerPixel);
    put32(out, 0); // uncompressed
    put32(out, (colourStride + maskStride) * image.height);
    // Resolution and colour counts. A count of 0 tells readers that the palette has all 2^bits
    // entries, which is why the loop below fills it up with black.
    for (int unused = 0; unused < 4; ++unused)
        put32(out, 0);
    for (std::size_t entry = 0; entry < (1u << image.bitsPerPixel); ++entry) {
        const Rgb rgb = entry < image.palette.size() ? image.palette[entry] : Rgb{};
        // Palette entries are stored as blue, green, red and an unused byte.
        out.insert(out.end(), {rgb.blue, rgb.green, rgb.red, 0});
    }
    // Writes one plane of pixels, used for both colours and mask. Values must fit in the given
    // bits, or they would spill into the neighbouring pixel.
    auto rows = [&](int rowStride, int bits, auto value) {
        for (int y = image.height - 1; y >= 0; --y) {
            // Starts out as zeros, which the pixels are OR-ed into and which also serve as the
            // padding.
            Bytes row(rowStride);
            for (int x = 0; x < image.width; ++x) {
                const int bit = x * bits;
                const auto at = static_cast<std::size_t>(y * image.width + x);
                // The leftmost pixel takes the highest bits: at 4 bits, x = 0 is shifted by 4 and
                // x = 1 by 0.
                row[bit / 8] |= static_cast<std::uint8_t>(value(at) << (8 - bits - bit % 8));
            }
            out.insert(out.end(), row.begin(), row.end());
        }
    };
    rows(colourStride, image.bitsPerPixel, [&](std::size_t at) { return image.pixels[at]; });
    rows(maskStride, 1, [&](std::size_t at) { return image.transparent[at] ? 1 : 0; });
    return out;
}

// The CRC that PNG asks for, computed bit by bit without a table. Starting at an offset lets
// chunk() leave out the length it has already written.
std::uint32_t crc32(const Bytes &bytes, std::size_t from)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t at = from; at < bytes.size(); ++at) {
        crc ^= bytes[at];
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied only then.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// Two running sums, a of the bytes and b of the values of a, each reduced at every byte so that
// they stay far below 32 bits. No data gives 1; the single byte 5 gives a = 6 and b = 6, so
// 0x00060006.
std::uint32_t adler32(const Bytes &bytes)
{
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// The length counts the data alone, while the checksum covers type and data; hence the start is
// noted between the two. The type must have at least four characters.
void chunk(Bytes &out, const char *type, const Bytes &data)
{
    put32BigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32BigEndian(out, crc32(out, start));
}

// The bits of a deflate stream, packed from each byte's least significant bit.
class BitWriter {
public:
    // Takes the least significant bit first, as deflate wants its plain numbers: put(1, 2) writes
    // a 1 and then a 0.
    void put(std::uint32_t bits, int count)
    {
        for (int bit = 0; bit < count; ++bit)
            putBit((bits >> bit) & 1);
    }
    // Huffman codes go most significant bit first.
    void putCode(std::uint32_t code, int length)
    {
        for (int bit = length - 1; bit >= 0; --bit)
            putBit((code >> bit) & 1);
    }
    // Hands over the stream with its last byte filled up with zero bits. Meant to be called once,
    // after the last bit, since the partial byte is not reset.
    Bytes finish()
    {
        if (m_used > 0)
            m_out.push_back(m_byte);
        return m_out;
    }

private:
    void putBit(std::uint32_t bit)
    {
        m_byte = static_cast<std::uint8_t>(m_byte | (bit << m_used));
        if (++m_used == 8) {
            m_out.push_back(m_byte);
            m_byte = 0;
            m_used = 0;
        }
    }
    Bytes m_out;
    // The byte being filled and the number of its bits in use, which is 0 to 7 between calls; the
    // eighth bit moves the byte to the output.
    std::uint8_t m_byte = 0;
    int m_used = 0;
};

// A symbol of deflate's fixed literal and length alphabet.
void putFixedSymbol(BitWriter &bits, unsigned symbol)
{
    // The four ranges have codes of 8, 9, 7 and 8 bits, and no code begins another, so a reader
    // can tell where each ends. Symbol 0 becomes 00110000, and 256, the end of the block, seven
    // zeros.
    if (symbol < 144)
        bits.putCode(0x30 + symbol, 8);
    else if (symbol < 256)
        bits.putCode(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        bits.putCode(symbol - 256, 7);
    else
        bits.putCode(0xC0 + symbol - 280, 8);
}

// A copy of the byte before, LENGTH (3 to 258) times over: a length code, its
// extra bits, and distance 1.
void putRepeat(BitWriter &bits, unsigned length)
{
    constexpr std::array<unsigned, 29> base{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                            15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                            67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr std::array<int, 29> extra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    // The last base not above the length. A length under 3 would have none, so the caller must not
    // pass one. For 64 this is the base 59 at index 19: symbol 276, and then 64 - 59 = 5 in three
    // extra bits. 258 has a code of its own without extra bits.
    const auto code = static_cast<std::size_t>(std::upper_bound(base.begin(), base.end(), length)
                                               - base.begin() - 1);
    putFixedSymbol(bits, 257 + static_cast<unsigned>(code));
    bits.put(length - base[code], extra[code]);
    // Distances have codes of five bits in a fixed block, and the first of them needs no extra
    // bits.
    bits.putCode(0, 5); // distance 1
}

// A zlib stream of one deflate block with the fixed codes, in which runs of a
// repeated byte are copies of the byte before. The pictures are drawn in
// areas of one colour, and their scanlines are filtered to runs of zeros, so
// this is all the compression they need.
Bytes zlibCompressed(const Bytes &data)
{
    constexpr std::size_t shortest = 3, longest = 258;
    BitWriter bits;
    bits.put(1, 1); // the last block
    bits.put(1, 2); // of fixed codes
    for (std::size_t at = 0; at < data.size();) {
        // Counts how many bytes from here on repeat the one before. Of 300 equal bytes at the
        // start, the first is written as it is, and copies of 258 and 41 make up the rest.
        std::size_t run = 0;
        while (at > 0 && at + run < data.size() && run < longest && data[at + run] == data[at - 1])
            ++run;
        // Deflate has no copy shorter than 3; shorter runs go out one byte at a time.
        if (run >= shortest) {
            putRepeat(bits, static_cast<unsigned>(run));
            at += run;
        } else {
            putFixedSymbol(bits, data[at]);
            ++at;
        }
    }
    putFixedSymbol(bits, 256); // the end of the block
    // zlib's two header bytes: deflate with a 32 KB window and no preset dictionary. Read as one
    // number they must be a multiple of 31, and 0x7801 is 31 * 991.
    Bytes out{0x78, 0x01};
    const Bytes block = bits.finish();
    out.insert(out.end(), block.begin(), block.end());
    // Taken over the data before compression, so that a reader can check what it unpacked.
    put32BigEndian(out, adler32(data));
    return out;
}

// PNG's scanline filters: a row like the one above it as "up", all zeros;
// any other as "sub", each byte less the one a pixel before, zero wherever
// the colour stays the same.
Bytes filteredScanlines(const Bytes &rows, std::size_t rowSize)
{
    constexpr std::uint8_t sub = 1, up = 2;
    constexpr std::size_t pixelSize = 4;
    Bytes out;
    for (std::size_t row = 0; row < rows.size(); row += rowSize) {
        const auto line = rows.begin() + static_cast<std::ptrdiff_t>(row);
        // The comparison is with the original bytes of the row above, not with its filtered form.
        // The first row has none above it and always goes out as "sub".
        if (row > 0
            && std::equal(line, line + static_cast<std::ptrdiff_t>(rowSize),
                          line - static_cast<std::ptrdiff_t>(rowSize))) {
            out.push_back(up);
            // As many zeros as the row has bytes, so each scanline is one filter byte longer than
            // its row.
            out.insert(out.end(), rowSize, 0);
            continue;
        }
        out.push_back(sub);
        // The first pixel has nothing to its left and is stored unchanged. Differences wrap at
        // 256: 10 after 250 is stored as 16, and adding 250 again gives 10. Four red pixels become
        // FF 00 00 FF and twelve zeros.
        for (std::size_t x = 0; x < rowSize; ++x)
            out.push_back(static_cast<std::uint8_t>(
                line[static_cast<std::ptrdiff_t>(x)]
                - (x < pixelSize ? 0 : line[static_cast<std::ptrdiff_t>(x - pixelSize)])));
    }
    return out;
}

} // namespace

// Reads the whole text before drawing anything, so colours may stand below the images that use
// them. The images come out drawing by drawing, and within one in the order of its depths. A fault
// throws SourceError and leaves no partial picture; on success there is at least one image.
Picture parse(std::string_view text)
{
    const Source source = read(text);
    if (source.drawings.empty())
        throw SourceError("the picture has no image");
    Picture picture{source.hotSpot, {}};
    for (const Drawing &drawing : source.drawings)
        for (const int bitsPerPixel : drawing.depths)
            picture.images.push_back(image(source, drawing, bitsPerPixel));
    return picture;
}

// Writes the directory while gathering the bitmaps in a buffer of their own, since all entries
// must stand before the first bitmap. A picture with a hot spot becomes a cursor, any other an
// icon.
Bytes iconFile(const Picture &picture)
{
    constexpr int headerSize = 6, entrySize = 16;
    Bytes out;
    put16(out, 0);
    put16(out, picture.hotSpot ? 2 : 1);
    put16(out, static_cast<unsigned>(picture.images.size()));
    // Counted from the start of the file. With two images the first begins at 6 + 2 * 16 = 38, and
    // each later one begins where the one before it ends.
    std::size_t offset = headerSize + entrySize * picture.images.size();
    Bytes bitmaps;
    for (const Image &image : picture.images) {
        const Bytes data = bitmap(image);
        out.push_back(static_cast<std::uint8_t>(image.width)); // 256 is stored as 0
        out.push_back(static_cast<std::uint8_t>(image.height));
        out.push_back(image.bitsPerPixel < 8 ? static_cast<std::uint8_t>(1 << image.bitsPerPixel)
                                             : 0);
        out.push_back(0);
        // A cursor keeps its hot spot where an icon keeps its planes and bits a pixel.
        put16(out, picture.hotSpot ? static_cast<unsigned>(picture.hotSpot->x) : 1);
        put16(out, picture.hotSpot ? static_cast<unsigned>(picture.hotSpot->y)
                                   : static_cast<unsigned>(image.bitsPerPixel));
        put32(out, static_cast<std::uint32_t>(data.size()));
        put32(out, static_cast<std::uint32_t>(offset));
        offset += data.size();
        bitmaps.insert(bitmaps.end(), data.begin(), data.end());
    }
    out.insert(out.end(), bitmaps.begin(), bitmaps.end());
    return out;
}

// Looks every pixel up in the palette and writes it as four bytes, so the depth of the image makes
// no difference to the file. Transparent pixels come out as black with an alpha of 0.
Bytes png(const Image &image)
{
    Bytes header;
    put32BigEndian(header, static_cast<std::uint32_t>(image.width));
    put32BigEndian(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlacing

    Bytes rows;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto at = static_cast<std::size_t>(y * image.width + x);
            const Rgb rgb = image.palette[image.pixels[at]];
            const std::uint8_t alpha = image.transparent[at] ? 0 : 255;
            rows.insert(rows.end(), {rgb.red, rgb.green, rgb.blue, alpha});
        }
    }

    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(out, "IHDR", header);
    chunk(out, "IDAT",
          zlibCompressed(filteredScanlines(rows, static_cast<std::size_t>(image.width) * 4)));
    chunk(out, "IEND", {});
    return out;
}

// Repeats each pixel factor times across and down. The palette is copied whole, so the indices
// stay valid. The result may be larger than the 256 pixels that parse() allows.
Image scaled(const Image &image, int factor)
{
    if (factor < 1)
        throw std::invalid_argument("an image is scaled by 1 or more, not "
                                    + std::to_string(factor));
    Image result{
        image.width * factor, image.height * factor, image.bitsPerPixel, image.palette, {}, {}};
    for (int y = 0; y < result.height; ++y) {
        for (int x = 0; x < result.width; ++x) {
            // The division of y comes before the multiplication, so it drops to the source row.
            // With width 3 and factor 2, x = 5 and y = 2 give 1 * 3 + 2 = 5, the last pixel of the
            // second row.
            const auto at = static_cast<std::size_t>(y / factor * image.width + x / factor);
            result.pixels.push_back(image.pixels[at]);
            result.transparent.push_back(image.transparent[at]);
        }
    }
    return result;
}

Image onBackground(const Image &image, int side, Rgb background)
{
    // Twice the distances, so that pixels' edges and the middle are whole numbers.
    const long long radius2 = 4LL * side / 5;
    // Tells whether every drawn pixel, enlarged and centred, stays within a circle of 0.4 times
    // the side around the middle. A pixel in a side of 10 fails at factor 5, where doubled
    // distances of 6 and 6 give 72 against 8 * 8 = 64, and passes at 4 with 32.
    const auto fits = [&](int factor) {
        const int left = (side - image.width * factor) / 2,
                  top = (side - image.height * factor) / 2;
        if (left < 0 || top < 0)
            return false;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // Transparent pixels will show only background, so they may lie outside the
                // circle.
                if (image.transparent[static_cast<std::size_t>(y * image.width + x)])
                    continue;
                // The pixel's corner farthest from the middle.
                const long long dx = std::max(std::abs(2LL * (left + x * factor) - side),
                                              std::abs(2LL * (left + (x + 1) * factor) - side));
                const long long dy = std::max(std::abs(2LL * (top + y * factor) - side),
                                              std::abs(2LL * (top + (y + 1) * factor) - side));
                if (dx * dx + dy * dy > radius2 * radius2)
                    return false;
            }
        }
        return true;
    };
    // The largest factor at which the image fits the square at all. From there each smaller one is
    // tried, as both the clear corners and the rounding of the centred position affect the result.
    int factor = side / std::max(image.width, image.height);
    while (factor >= 1 && !fits(factor))
        --factor;
    if (factor < 1)
        throw std::invalid_argument("the image fits within a " + std::to_string(side)
                                    + "-pixel icon's safe zone at no scale");
    const Image drawn = scaled(image, factor);
    // Eight bits a pixel, whatever the source has, as the background may need an entry beyond
    // sixteen.
    Image result{side, side, 8, image.palette, {}, {}};
    const auto found = std::find(result.palette.begin(), result.palette.end(), background);
    // If the background is not in the palette yet, this is the index one past the end, which is
    // the place push_back gives it below. It is worked out first, because adding an entry may
    // invalidate the iterator.
    const auto backgroundIndex = static_cast<std::uint8_t>(found - result.palette.begin());
    if (found == result.palette.end()) {
        if (result.palette.size() >= 256)
            throw std::invalid_argument("the image's palette has no room for the background");
        result.palette.push_back(background);
    }
    // The same centring as in the check above; the two must agree, or the drawing would stand
    // where it was not tested.
    const int left = (side - drawn.width) / 2, top = (side - drawn.height) / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool inside =
                x >= left && x < left + drawn.width && y >= top && y < top + drawn.height;
            // Outside the drawing this number is meaningless; the test of inside on the next line
            // keeps it from being used.
            const auto at = static_cast<std::size_t>((y - top) * drawn.width + (x - left));
            const bool drawnHere = inside && !drawn.transparent[at];
            result.pixels.push_back(drawnHere ? drawn.pixels[at] : backgroundIndex);
            // Nothing is left transparent: the places where the drawing was clear now show the
            // background.
            result.transparent.push_back(false);
        }
    }
    return result;
}

// Draws each run of equal pixels in a row as one rectangle of height 1. The view box has the
// drawing's own size, so a unit is a pixel and a renderer can enlarge it freely. The row "..aab"
// gives a rectangle at 2 of width 2 and one at 4 of width 1.
Bytes svg(const Image &image)
{
    const std::string width = std::to_string(image.width), height = std::to_string(image.height);
    // crispEdges: where a renderer scales by a fraction, neighbouring squares meet
    // without a faint seam of blended edges between them.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
                       + width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + ' '
                       + height + "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < image.height; ++y) {
        const auto row = static_cast<std::size_t>(y * image.width);
        // end is always at least x + 1 after the inner loop, so each round moves on.
        for (int x = 0, end = 0; x < image.width; x = end) {
            const std::size_t at = row + static_cast<std::size_t>(x);
            for (end = x + 1; end < image.width; ++end) {
                const std::size_t next = row + static_cast<std::size_t>(end);
                // Comparing indices is not enough: a transparent pixel and an opaque black one
                // both have index 0.
                if (image.transparent[next] != image.transparent[at]
                    || image.pixels[next] != image.pixels[at])
                    break;
            }
            if (image.transparent[at])
                continue;
            const Rgb rgb = image.palette[image.pixels[at]];
            // Room for '#', six digits and the terminating zero.
            char colour[8];
            std::snprintf(colour, sizeof colour, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
            text += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\""
                    + std::to_string(end - x) + "\" height=\"1\" fill=\"" + colour + "\"/>\n";
        }
    }
    text += "</svg>\n";
    return Bytes(text.begin(), text.end());
}

} // namespace icongen
