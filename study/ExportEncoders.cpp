#include "ExportEncoders.h"

#include <QImage>
#include <QImageWriter>
#include <charconv>
#include <string>
#include <vector>

#include "ColourMap.h"
#include "HeightLevels.h"

namespace Study {

namespace {

// A PNG of one image that the rows fill in place. The scan lines are taken
// once, here, so that the threads never touch the QImage itself.
class PngEncoder : public ExportEncoder {
  public:
    PngEncoder(const ExportRequest& request, const ExportMetadata& metadata, QImage::Format format)
        : request_(request),
          metadata_(metadata),
          image_(request.grid.Width(), request.grid.Height(), format) {
        if (!image_.isNull()) bits_ = image_.bits();
    }

    bool Allocated() const { return bits_ != nullptr; }
    bool Begin(QIODevice&) override { return true; }
    bool WriteRows(QIODevice&, int, int) override { return true; }

    bool Finish(QIODevice& file) override {
        QImageWriter writer(&file, "png");
        for (const auto& [key, value] : metadata_) writer.setText(key, value);
        // The fastest deflate level: noise barely compresses, and a higher
        // level spends seconds on a large map for a few per cent.
        writer.setCompression(1);
        return writer.write(image_);
    }

  protected:
    uchar* ScanLine(int row) const {
        return bits_ + static_cast<qsizetype>(row) * image_.bytesPerLine();
    }

    const ExportRequest& request_;

  private:
    const ExportMetadata& metadata_;
    QImage image_;
    uchar* bits_ = nullptr;
};

// The window's colours: each sample in the colour of its exact value.
class PictureEncoder final : public PngEncoder {
  public:
    PictureEncoder(const ExportRequest& request, const ExportMetadata& metadata)
        : PngEncoder(request, metadata, QImage::Format_RGB32) {}

    void ComputeRow(int row, const Line& line, std::span<const double> across) override {
        std::vector<std::uint16_t> bins(across.size());
        NoiseBulk::BinRow(request_.function, request_.version, line, across, ColourBoundaries(),
                          bins);
        auto* pixels = reinterpret_cast<QRgb*>(ScanLine(row));
        for (std::size_t c = 0; c < bins.size(); ++c) pixels[c] = BinColour(bins[c]);
    }
};

// 16-bit grey: each sample the height level of its exact value.
class HeightMapEncoder final : public PngEncoder {
  public:
    HeightMapEncoder(const ExportRequest& request, const ExportMetadata& metadata)
        : PngEncoder(request, metadata, QImage::Format_Grayscale16) {}

    void ComputeRow(int row, const Line& line, std::span<const double> across) override {
        NoiseBulk::HeightLevelRow(
            request_.function, request_.version, line, across,
            std::span(reinterpret_cast<std::uint16_t*>(ScanLine(row)), across.size()));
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
    ValuesEncoder(const ExportRequest& request, const ExportMetadata& metadata)
        : request_(request), metadata_(metadata), rows_(request.grid.Height()) {}

    bool Begin(QIODevice& file) override {
        QString header;
        for (const auto& [key, value] : metadata_)
            header += QStringLiteral("# %1: %2\n").arg(key, value);
        const QString function = request_.function == Function::OctaveNoise
                                     ? QStringLiteral("opnoise")
                                     : QStringLiteral("noise");
        header += QStringLiteral("x\ty\tz\t%1 %2\n").arg(function).arg(request_.version);
        const QByteArray bytes = header.toUtf8();
        return file.write(bytes) == bytes.size();
    }

    void ComputeRow(int row, const Line& line, std::span<const double> across) override {
        std::vector<double> values(across.size());
        NoiseBulk::ExactRow(request_.function, request_.version, line, across, values);
        std::string& text = rows_[row];
        text.reserve(across.size() * 64);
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
            std::string text = std::move(rows_[row]);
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
    std::vector<std::string> rows_;
};

}  // namespace

std::unique_ptr<ExportEncoder> EncoderFor(const ExportRequest& request,
                                          const ExportMetadata& metadata) {
    switch (request.format) {
        case ExportFormat::Picture: {
            auto encoder = std::make_unique<PictureEncoder>(request, metadata);
            if (!encoder->Allocated()) return nullptr;
            return encoder;
        }
        case ExportFormat::HeightMap: {
            auto encoder = std::make_unique<HeightMapEncoder>(request, metadata);
            if (!encoder->Allocated()) return nullptr;
            return encoder;
        }
        case ExportFormat::Values:
            break;
    }
    return std::make_unique<ValuesEncoder>(request, metadata);
}

}  // namespace Study
