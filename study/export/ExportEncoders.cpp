#include "ExportEncoders.h"

#include <png.h>

#include <QByteArray>
#include <array>
#include <bit>
#include <charconv>
#include <csetjmp>
#include <string>
#include <vector>

#include "ColourMap.h"
#include "HeightLevels.h"
#include "PlaneExport.h"

namespace Study {

namespace {

// A PNG written row by row through libpng. Stored without deflate and
// without row filters: noise barely compresses (the default level saved a
// seventh of a height map for three times the encoding time), and this way
// encoding a band costs little more than copying it.
//
// libpng reports its own faults (only a lack of memory, with the settings
// made here) by a long jump back into the call that met them, which then
// returns false; a failed write of the file is kept and reported after the
// call.
class PngEncoder : public ExportEncoder {
  public:
    struct Layout {
        int bitDepth;
        int colourType;
        int bytesPerSample;  // as the rows hold them in memory
    };

    PngEncoder(const ExportRequest& request, const ExportMetadata& metadata, int bandRows,
               Layout layout)
        : request_(request),
          layout_(layout),
          bandRows_(bandRows),
          rowBytes_(static_cast<std::size_t>(request.grid.Width()) * layout.bytesPerSample),
          slots_(rowBytes_ * static_cast<std::size_t>(bandRows)) {
        for (const auto& [key, value] : metadata) {
            keys_.push_back(key.toLatin1());
            texts_.push_back(value.toLatin1());
        }
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &PngEncoder::OnError,
                                       &PngEncoder::OnWarning);
        if (png_) info_ = png_create_info_struct(png_);
    }

    ~PngEncoder() override { png_destroy_write_struct(&png_, &info_); }

    bool Begin(QIODevice& file) override {
        if (!png_ || !info_) return false;
        file_ = &file;
        if (setjmp(png_jmpbuf(png_))) return false;
        png_set_write_fn(png_, this, &PngEncoder::OnWrite, &PngEncoder::OnFlush);
        png_set_IHDR(png_, info_, static_cast<png_uint_32>(request_.grid.Width()),
                     static_cast<png_uint_32>(request_.grid.Height()), layout_.bitDepth,
                     layout_.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png_, 0);
        png_set_filter(png_, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        std::vector<png_text> texts(keys_.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Plain tEXt chunks, which every reader shows (some skip iTXt):
            // the texts are ASCII.
            texts[i].compression = PNG_TEXT_COMPRESSION_NONE;
            texts[i].key = keys_[i].data();
            texts[i].text = texts_[i].data();
            texts[i].text_length = static_cast<std::size_t>(texts_[i].size());
            texts[i].itxt_length = 0;
            texts[i].lang = nullptr;
            texts[i].lang_key = nullptr;
        }
        png_set_text(png_, info_, texts.data(), static_cast<int>(texts.size()));
        png_write_info(png_, info_);
        Transform(png_);
        return !writeFailed_;
    }

    bool WriteRows(QIODevice&, int first, int end) override {
        if (setjmp(png_jmpbuf(png_))) return false;
        for (int row = first; row < end && !writeFailed_; ++row) png_write_row(png_, Slot(row));
        return !writeFailed_;
    }

    bool Finish(QIODevice&) override {
        if (setjmp(png_jmpbuf(png_))) return false;
        png_write_end(png_, nullptr);
        return !writeFailed_;
    }

  protected:
    // The transformations from the rows in memory to the file's samples.
    virtual void Transform(png_structp png) = 0;

    png_bytep Slot(int row) { return slots_.data() + rowBytes_ * (row % bandRows_); }

    const ExportRequest& request_;

  private:
    static void OnWrite(png_structp png, png_bytep data, std::size_t length) {
        auto* self = static_cast<PngEncoder*>(png_get_io_ptr(png));
        if (self->writeFailed_) return;
        self->writeFailed_ =
            self->file_->write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) !=
            static_cast<qint64>(length);
    }
    static void OnFlush(png_structp) {}
    [[noreturn]] static void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void OnWarning(png_structp, png_const_charp) {}

    Layout layout_;
    int bandRows_;
    std::size_t rowBytes_;
    std::vector<png_byte> slots_;
    std::vector<QByteArray> keys_, texts_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    QIODevice* file_ = nullptr;
    bool writeFailed_ = false;
};

// The window's colours: each sample in the colour of its exact value, held as
// QRgb (0xffRRGGBB, blue first in memory) and written as 8-bit RGB.
class PictureEncoder final : public PngEncoder {
  public:
    PictureEncoder(const ExportRequest& request, const ExportMetadata& metadata, int bandRows)
        : PngEncoder(request, metadata, bandRows, {8, PNG_COLOR_TYPE_RGB, sizeof(QRgb)}) {}

    void ComputeRow(int row, const Line& line, std::span<const double> across) override {
        auto* pixels = reinterpret_cast<QRgb*>(Slot(row));
        if (!Stretched()) {
            std::vector<std::uint16_t> bins(across.size());
            NoiseBulk::BinRow(request_.function, request_.version, line, across, ColourBoundaries(),
                              bins);
            for (std::size_t c = 0; c < bins.size(); ++c) pixels[c] = BinColour(bins[c]);
            return;
        }
        // Fitted colours and the difference: each exact value on the
        // window's span, as the window colours them.
        std::vector<double> values(across.size());
        ExportedRow(request_, line, across, values);
        for (std::size_t c = 0; c < values.size(); ++c)
            pixels[c] =
                SpanColour(values[c], request_.colourLow, request_.colourHigh, request_.difference);
    }

  private:
    bool Stretched() const {
        return request_.difference || request_.colourLow != 0.0 || request_.colourHigh != 1.0;
    }

    void Transform(png_structp png) override {
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    }
};

// 16-bit grey: each sample the height level of its exact value, held in the
// processor's byte order and written most significant byte first.
class HeightMapEncoder final : public PngEncoder {
  public:
    HeightMapEncoder(const ExportRequest& request, const ExportMetadata& metadata, int bandRows)
        : PngEncoder(request, metadata, bandRows,
                     {16, PNG_COLOR_TYPE_GRAY, sizeof(std::uint16_t)}) {}

    void ComputeRow(int row, const Line& line, std::span<const double> across) override {
        const std::span levels(reinterpret_cast<std::uint16_t*>(Slot(row)), across.size());
        if (!request_.difference) {
            NoiseBulk::HeightLevelRow(request_.function, request_.version, line, across, levels);
            return;
        }
        // The difference d in [-1, 1] stored as (d + 1) / 2 in [0, 1].
        std::vector<double> values(across.size());
        ExportedRow(request_, line, across, values);
        for (std::size_t c = 0; c < values.size(); ++c) {
            const double shifted = (values[c] + 1) / 2;
            levels[c] = NoiseBulk::HeightLevel(shifted);
        }
    }

  private:
    void Transform(png_structp png) override {
        if constexpr (std::endian::native == std::endian::little) png_set_swap(png);
    }
};

// RGB, 8 or 16 bits a component: each sample the normal of its exact
// slopes (decided on fast gradients where their bound allows), the 16-bit levels held in the
// processor's byte order and written most significant byte first.
class NormalMapEncoder final : public PngEncoder {
  public:
    NormalMapEncoder(const ExportRequest& request, const ExportMetadata& metadata, int bandRows)
        : PngEncoder(request, metadata, bandRows,
                     {request.normal.bits, PNG_COLOR_TYPE_RGB,
                      request.normal.bits == 8 ? 3 : 3 * static_cast<int>(sizeof(std::uint16_t))}) {
    }

    void ComputeRow(int row, const Line& line, std::span<const double> across) override {
        std::vector<std::array<std::uint16_t, 3>> levels(across.size());
        ExportedNormalRow(request_, line, across, levels);
        png_bytep slot = Slot(row);
        const bool wide = request_.normal.bits != 8;
        for (std::size_t c = 0; c < levels.size(); ++c) {
            for (std::size_t k = 0; k < levels[c].size(); ++k) {
                if (wide)
                    reinterpret_cast<std::uint16_t*>(slot)[3 * c + k] = levels[c][k];
                else
                    slot[3 * c + k] = static_cast<png_byte>(levels[c][k]);
            }
        }
    }

  private:
    void Transform(png_structp png) override {
        if (request_.normal.bits != 8 && std::endian::native == std::endian::little)
            png_set_swap(png);
    }
};

void AppendShortest(std::string& text, double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    text.append(buffer, end);
}

// Tab-separated values, one sample a line: x, y, z and the exact value, each
// the shortest text that reads back to the same double (std::to_chars, which
// writes the full stop whatever the locale). The metadata heads the file as
// lines starting with '#', which most readers of such tables skip.
class ValuesEncoder final : public ExportEncoder {
  public:
    ValuesEncoder(const ExportRequest& request, const ExportMetadata& metadata, int bandRows)
        : request_(request), metadata_(metadata), slots_(static_cast<std::size_t>(bandRows)) {}

    bool Begin(QIODevice& file) override {
        QString header;
        for (const auto& [key, value] : metadata_)
            header += QStringLiteral("# %1: %2\n").arg(key, value);
        const QString function = request_.function == Function::OctaveNoise
                                     ? QStringLiteral("opnoise")
                                     : QStringLiteral("noise");
        header += request_.difference
                      ? QStringLiteral("x\ty\tz\t%1 2002 - 1985\n").arg(function)
                      : QStringLiteral("x\ty\tz\t%1 %2\n").arg(function).arg(request_.version);
        const QByteArray bytes = header.toUtf8();
        return file.write(bytes) == bytes.size();
    }

    void ComputeRow(int row, const Line& line, std::span<const double> across) override {
        std::vector<double> values(across.size());
        ExportedRow(request_, line, across, values);
        std::string& text = slots_[static_cast<std::size_t>(row) % slots_.size()];
        text.clear();
        for (std::size_t c = 0; c < across.size(); ++c) {
            const Point p = PointAt(line, across[c]);
            AppendShortest(text, p.x);
            text += '\t';
            AppendShortest(text, p.y);
            text += '\t';
            AppendShortest(text, p.z);
            text += '\t';
            AppendShortest(text, values[c]);
            text += '\n';
        }
    }

    bool WriteRows(QIODevice& file, int first, int end) override {
        for (int row = first; row < end; ++row) {
            const std::string& text = slots_[static_cast<std::size_t>(row) % slots_.size()];
            if (file.write(text.data(), static_cast<qint64>(text.size())) !=
                static_cast<qint64>(text.size()))
                return false;
        }
        return true;
    }

    bool Finish(QIODevice&) override { return true; }

  private:
    const ExportRequest& request_;
    const ExportMetadata& metadata_;
    std::vector<std::string> slots_;
};

}  // namespace

std::unique_ptr<ExportEncoder> EncoderFor(const ExportRequest& request,
                                          const ExportMetadata& metadata, int bandRows) {
    switch (request.format) {
        case ExportFormat::Picture:
            return std::make_unique<PictureEncoder>(request, metadata, bandRows);
        case ExportFormat::HeightMap:
            return std::make_unique<HeightMapEncoder>(request, metadata, bandRows);
        case ExportFormat::NormalMap:
            return std::make_unique<NormalMapEncoder>(request, metadata, bandRows);
        case ExportFormat::Values:
            break;
    }
    return std::make_unique<ValuesEncoder>(request, metadata, bandRows);
}

}  // namespace Study
