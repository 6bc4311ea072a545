// JPEG pictures over libjpeg: decoding the shown part to 24-bit RGB, and encoding.
// libjpeg's own error handler exits the process, so ours jumps back and throws.
#include "Jpeg.h"

#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/system/Error.h"
#include "platform/system/Files.h"

namespace platform {
namespace {

struct ErrorManager {
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
};

void ReturnOnError(j_common_ptr cinfo) {
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(manager->Jump, 1);
}

// Warnings (corrupt data that libjpeg can still decode) would go to stderr otherwise.
void DiscardMessage(j_common_ptr) {}

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

void InstallErrorManager(ErrorManager& manager) {
    jpeg_std_error(&manager.Base);
    manager.Base.error_exit = ReturnOnError;
    manager.Base.output_message = DiscardMessage;
}

// Progressive files take a pass over the picture per scan; real ones have about ten.
constexpr int maxScans = 200;
// The whole-picture buffers of a file of several scans (its coefficients, two bytes each)
// beyond this are refused with libjpeg's own error rather than allocated: a few bytes of
// arithmetic or progressive code can claim any picture. The rows kept of the widest
// picture allowed fit, at the usual sampling.
constexpr long maxDecoderMemory = 48L << 20;
// Rows decoded below the shown ones, so that every shown pixel has its neighbours as in
// the whole picture: chroma upsampling and the smoothing of an unfinished progressive
// picture reach up to two blocks (64 rows at the coarsest sampling) further down.
constexpr int rowsBelowShown = 128;

void LimitScans(j_common_ptr common) {
    auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
    if (cinfo->input_scan_number > maxScans) ERREXIT4(cinfo, JERR_BAD_PROGRESSION, 0, 0, 0, 0);
}

// Every block of every component costs at least one bit of Huffman code (a DC difference),
// so a file shorter than that cannot hold its picture. Arithmetic coding has no such floor.
bool HeaderFitsFile(const jpeg_decompress_struct& cinfo, size_t fileBytes) {
    if (cinfo.arith_code) return true;
    uint64_t blocks = 0;
    for (int i = 0; i < cinfo.num_components; ++i)
        blocks += static_cast<uint64_t>(cinfo.comp_info[i].width_in_blocks) * cinfo.comp_info[i].height_in_blocks;
    return blocks / 8 <= fileBytes;
}

// Where the frame header's picture height lies in the file, or 0 when it is not found. The
// markers before it are walked as libjpeg walks them: anything but 0xFF before a marker is
// skipped, and a segment by its length.
size_t FrameHeightAt(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8) return 0;
    size_t at = 2;
    while (at < bytes.size()) {
        if (bytes[at] != 0xFF) {
            ++at;
            continue;
        }
        while (at < bytes.size() && bytes[at] == 0xFF) ++at;
        if (at + 2 >= bytes.size()) return 0;
        const uint8_t marker = bytes[at++];
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return 0;  // no frame header before them
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return at + 5 <= bytes.size() ? at + 3 : 0;  // length, precision, then the height
        const size_t length = (size_t{bytes[at]} << 8) | bytes[at + 1];
        at += length < 2 ? 2 : length;
    }
    return 0;
}

// Decodes the top-left shown part of the picture into picture; returns libjpeg's message
// number on failure, or -1 on success. A file of several scans holds its whole picture
// while it decodes: its frame header is told the picture ends a little below the shown
// rows, so that only those are kept (the rest of each scan is skipped as libjpeg skips
// data it does not need). No C++ object with a destructor lives across the setjmp, so
// longjmp skips nothing.
int Decode(std::vector<uint8_t>& bytes, ShownArea shown, Picture& picture) {
    jpeg_decompress_struct cinfo;
    ErrorManager manager;
    jpeg_progress_mgr progress{};
    cinfo.err = &manager.Base;
    InstallErrorManager(manager);
    if (setjmp(manager.Jump)) {
        int code = cinfo.err->msg_code;
        jpeg_destroy_decompress(&cinfo);
        return code;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = maxDecoderMemory;
    progress.progress_monitor = LimitScans;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // The header's promise is checked before anything of the picture's size is allocated.
    if (!PictureSizeAllowed(cinfo.image_width, cinfo.image_height))
        ERREXIT1(&cinfo, JERR_IMAGE_TOO_BIG, static_cast<unsigned>(MaxPictureSide));
    if (!HeaderFitsFile(cinfo, bytes.size())) ERREXIT(&cinfo, JERR_INPUT_EOF);
    const int64_t keptRows = int64_t{shown.Height} + rowsBelowShown;
    if (jpeg_has_multiple_scans(&cinfo) && cinfo.image_height > keptRows) {
        const size_t heightAt = FrameHeightAt(bytes);
        if (heightAt != 0 && ((unsigned{bytes[heightAt]} << 8) | bytes[heightAt + 1]) == cinfo.image_height) {
            bytes[heightAt] = static_cast<uint8_t>(keptRows >> 8);
            bytes[heightAt + 1] = static_cast<uint8_t>(keptRows);
            jpeg_abort_decompress(&cinfo);
            jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
            jpeg_read_header(&cinfo, TRUE);
        }
    }
    cinfo.out_color_space = JCS_RGB;
    cinfo.scale_num = cinfo.scale_denom = 1;
    jpeg_start_decompress(&cinfo);
    const size_t width = std::min<size_t>(cinfo.output_width, static_cast<size_t>(std::max(shown.Width, 0)));
    const size_t height = std::min<size_t>(cinfo.output_height, static_cast<size_t>(std::max(shown.Height, 0)));
    // One whole decoded row, in libjpeg's pool: freed with it, also by its errors.
    JSAMPARRAY row =
        (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, cinfo.output_width * 3, 1);
    try {
        picture.Rgb.resize(width * 3 * height);
    } catch (const std::bad_alloc&) {
        jpeg_destroy_decompress(&cinfo);
        throw;
    }
    picture.Width = static_cast<int>(width);
    picture.Height = static_cast<int>(height);
    for (size_t y = 0; y < height; ++y) {
        jpeg_read_scanlines(&cinfo, row, 1);
        std::copy_n(row[0], width * 3, picture.Rgb.data() + y * width * 3);
    }
    // The rows below are never shown: neither decoded nor read.
    jpeg_destroy_decompress(&cinfo);
    return -1;
}

int Encode(FILE* file, const Picture& picture, int quality, JpegCoding coding) {
    jpeg_compress_struct cinfo;
    ErrorManager manager;
    cinfo.err = &manager.Base;
    InstallErrorManager(manager);
    if (setjmp(manager.Jump)) {
        int code = cinfo.err->msg_code;
        jpeg_destroy_compress(&cinfo);
        return code;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(picture.Width);
    cinfo.image_height = static_cast<JDIMENSION>(picture.Height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (coding == JpegCoding::Progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg's row type is not const, but it only reads the rows it is given.
        auto* row =
            const_cast<JSAMPLE*>(picture.Rgb.data() + static_cast<size_t>(cinfo.next_scanline) * picture.Width * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return -1;
}

Picture DecodeFile(const std::string& path, ShownArea shown) {
    // No asset comes near this; the largest picture allowed fits in it at any quality.
    constexpr size_t maxFileBytes = (size_t{MaxPicturePixels} * 4) + (size_t{1} << 20);
    std::vector<uint8_t> bytes = ReadFileBytes(path, maxFileBytes, Format("JPEG error #%d", JERR_FILE_READ));
    Picture picture;
    int code = Decode(bytes, shown, picture);
    if (code >= 0) throw Error(Format("JPEG error #%d", code), path);
    return picture;
}

}  // namespace

Picture LoadJpeg(const std::string& path, ShownArea shown) { return DecodeFile(path, shown); }

void SaveJpeg(const Picture& picture, const std::string& path, int quality, JpegCoding coding) {
    if (picture.Width <= 0 || picture.Height <= 0 ||
        picture.Rgb.size() < static_cast<size_t>(picture.Width) * picture.Height * 3)
        throw Error(Format("Cannot create file %s", path.c_str()));
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) throw Error(Format("Cannot create file %s", path.c_str()));
    int code = Encode(file.get(), picture, quality, coding);
    bool closed = std::fclose(file.release()) == 0;
    if (code >= 0 || !closed) throw Error(Format("Cannot create file %s", path.c_str()));
}

}  // namespace platform
