// JPEG pictures over libjpeg: decoding to 24-bit RGB and baseline encoding.
// libjpeg's own error handler exits the process, so ours jumps back and throws.
#include "Jpeg.h"

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "Error.h"
#include "Files.h"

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
// Beyond the output picture: the coefficients of a progressive file and libjpeg's buffers.
constexpr long maxDecoderMemory = 512L << 20;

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

// Decodes into picture; returns libjpeg's message number on failure, or -1 on success.
// No C++ object with a destructor lives across the setjmp, so longjmp skips nothing.
int Decode(const std::vector<uint8_t>& bytes, Picture& picture) {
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
    cinfo.out_color_space = JCS_RGB;
    cinfo.scale_num = cinfo.scale_denom = 1;
    jpeg_start_decompress(&cinfo);
    const size_t rowBytes = static_cast<size_t>(cinfo.output_width) * 3;
    picture.Width = static_cast<int>(cinfo.output_width);
    picture.Height = static_cast<int>(cinfo.output_height);
    try {
        picture.Rgb.resize(rowBytes * cinfo.output_height);
    } catch (const std::bad_alloc&) {
        jpeg_destroy_decompress(&cinfo);
        throw;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = picture.Rgb.data() + static_cast<size_t>(cinfo.output_scanline) * rowBytes;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return -1;
}

int Encode(FILE* file, const Picture& picture, int quality) {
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

Picture DecodeFile(const std::string& path) {
    // No asset comes near this; the largest picture allowed fits in it at any quality.
    constexpr size_t maxFileBytes = (size_t{MaxPicturePixels} * 4) + (size_t{1} << 20);
    const std::vector<uint8_t> bytes = ReadFileBytes(path, maxFileBytes, Format("JPEG error #%d", JERR_FILE_READ));
    Picture picture;
    int code = Decode(bytes, picture);
    if (code >= 0) throw Error(Format("JPEG error #%d", code), path);
    return picture;
}

}  // namespace

Picture LoadJpeg(const std::string& path) { return DecodeFile(path); }

void SaveJpeg(const Picture& picture, const std::string& path, int quality) {
    if (picture.Width <= 0 || picture.Height <= 0 ||
        picture.Rgb.size() < static_cast<size_t>(picture.Width) * picture.Height * 3)
        throw Error(Format("Cannot create file %s", path.c_str()));
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) throw Error(Format("Cannot create file %s", path.c_str()));
    int code = Encode(file.get(), picture, quality);
    bool closed = std::fclose(file.release()) == 0;
    if (code >= 0 || !closed) throw Error(Format("Cannot create file %s", path.c_str()));
}

}  // namespace platform
