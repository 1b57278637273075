#pragma once

// A QSaveFile that misses no failed write and names its cause in the
// system's words ("No space left on device", "File too large").
//
// A write the system cuts short (at a file-size limit or on a full disk,
// after part of it went out) comes back without an error, and QSaveFile would
// then let commit() rename the cut file into place; here the rest is written
// again, which meets the error, so QSaveFile keeps it and commit() refuses.
// The error text QSaveFile gives for a failed write is at times "Unknown
// error"; the cause is taken from errno at the failing write instead.

#include <QSaveFile>
#include <QString>

namespace Study {

class CheckedSaveFile : public QSaveFile {
  public:
    using QSaveFile::QSaveFile;

    // After a failed write: discards the temporary file, leaving whatever
    // was at the path untouched, and says why the write failed.
    QString Abandon();

  protected:
    qint64 writeData(const char* data, qint64 size) override;

  private:
    QString cause_;
};

}  // namespace Study
