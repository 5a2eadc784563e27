#include "app/Picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

// libjpeg reports fatal errors by calling error_exit, which must not return: we jump back to
// the decoder with the message instead of letting the library end the process.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info)
{
    auto* err = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

void OnJpegMessage(j_common_ptr, int) {}

constexpr unsigned MaxJpegSide = 20000;
constexpr quint64 MaxJpegBytes = 256ull * 1024 * 1024;

// Everything touched after setjmp lives here, so nothing is left in a register that longjmp
// could restore to a stale value.
struct JpegJob {
    jpeg_decompress_struct info{};
    JpegError err{};
    QImage image;
};

bool RunJpeg(JpegJob& job, const QByteArray& bytes)
{
    job.info.err = jpeg_std_error(&job.err.mgr);
    job.err.mgr.error_exit = OnJpegError;
    job.err.mgr.emit_message = OnJpegMessage;
    if (setjmp(job.err.jump)) {
        jpeg_destroy_decompress(&job.info);
        job.image = QImage();
        return false;
    }
    jpeg_create_decompress(&job.info);
    jpeg_mem_src(&job.info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&job.info, TRUE);
    // The header alone decides the memory the decoder takes: a tiny file may claim a huge picture.
    // Judge it before anything is allocated, with the limit Qt's own image readers use.
    const quint64 bytesNeeded = quint64(job.info.image_width) * job.info.image_height * 3;
    if (job.info.image_width > MaxJpegSide || job.info.image_height > MaxJpegSide
        || bytesNeeded > MaxJpegBytes) {
        std::snprintf(job.err.message, sizeof job.err.message, "picture too large (%ux%u)",
                      unsigned(job.info.image_width), unsigned(job.info.image_height));
        jpeg_destroy_decompress(&job.info);
        return false;
    }
    job.info.mem->max_memory_to_use = long(MaxJpegBytes);
    job.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&job.info);
    if (job.info.output_components != 3 || job.info.output_width == 0 || job.info.output_height == 0
        || job.info.output_width > MaxJpegSide || job.info.output_height > MaxJpegSide) {
        std::snprintf(job.err.message, sizeof job.err.message, "unsupported picture size");
        jpeg_destroy_decompress(&job.info);
        return false;
    }
    job.image = QImage(int(job.info.output_width), int(job.info.output_height), QImage::Format_RGB888);
    if (job.image.isNull()) {
        std::snprintf(job.err.message, sizeof job.err.message, "out of memory");
        jpeg_destroy_decompress(&job.info);
        return false;
    }
    while (job.info.output_scanline < job.info.output_height) {
        JSAMPROW row = job.image.scanLine(int(job.info.output_scanline));
        jpeg_read_scanlines(&job.info, &row, 1);
    }
    jpeg_finish_decompress(&job.info);
    jpeg_destroy_decompress(&job.info);
    return true;
}

} // namespace

QImage DecodeJpeg(const QByteArray& bytes, QString* error)
{
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("Empty JPEG file");
        return {};
    }
    JpegJob job;
    if (!RunJpeg(job, bytes)) {
        if (error)
            *error = QString::fromLocal8Bit(job.err.message);
        return {};
    }
    return job.image;
}

QImage LoadPicture(const QString& path, QString* error)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path + QStringLiteral(": ") + f.errorString();
        return {};
    }
    if (ext == u"jpg" || ext == u"jpeg") {
        QString why;
        QImage img = DecodeJpeg(f.readAll(), &why);
        if (img.isNull() && error)
            *error = path + QStringLiteral(": ") + why;
        return img;
    }
    QImageReader reader(&f, ext.toLatin1());
    QImage img = reader.read();
    if (img.isNull() && error)
        *error = path + QStringLiteral(": ") + reader.errorString();
    return img;
}

QString PictureFilter()
{
    return QStringLiteral(u"画像ﾌｧｲﾙ|*.jpg;*.jpeg;*.bmp;*.ico;*.png|JPEG|*.jpg;*.jpeg|ﾋﾞｯﾄﾏｯﾌﾟ|*.bmp|ｱｲｺﾝ|*.ico");
}
