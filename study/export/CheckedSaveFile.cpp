/*
 * Repeats short writes until all bytes are out or one fails, and keeps the first failure's errno
 * text for Abandon to report.
 */
#include "CheckedSaveFile.h"

#include <cerrno>
#include <cstring>

namespace Study {

qint64 CheckedSaveFile::writeData(const char* data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        // Cleared so that a value left by an earlier call is not taken for this write's.
        errno = 0;
        const qint64 written = QSaveFile::writeData(data + done, size - done);
        if (written <= 0) {
            if (cause_.isEmpty() && errno != 0)
                cause_ = QString::fromLocal8Bit(std::strerror(errno));
            return -1;
        }
        done += written;
    }
    return done;
}

QString CheckedSaveFile::Abandon() {
    // Read before cancelWriting(), which sets an error of its own.
    const bool seen = error() != QFileDevice::NoError || !cause_.isEmpty();
    const QString cause = !cause_.isEmpty() ? cause_ : errorString();
    cancelWriting();
    // A failure no write met is the encoder's own.
    return seen ? cause : QStringLiteral("the file could not be encoded");
}

}  // namespace Study
