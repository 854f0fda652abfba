/*
 * Three libzip function sources. SetupFileSource feeds one file to libzip from a megabyte buffer,
 * hands each megabyte to a callback and reports the total once the file ends. SetupLateSource
 * builds its bytes on the first OPEN or STAT. SetupZipOutput takes the archive's bytes into a
 * QSaveFile through a megabyte write buffer. Each object keeps its own zip_error_t, which libzip
 * fetches through ZIP_SOURCE_ERROR after a command returns -1, and keeps the first problem text
 * for the operator. ZIP_SOURCE_FREE frees nothing, so each object must outlive the source and
 * archive made over it.
 */
#include "foundation/setups/setup_zip_sources.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "foundation/saved_file.h"
#include "foundation/setups/setup_libzip.h"

namespace {

// One megabyte: the read size of a file source and the point at which the output buffer is written
// out.
constexpr qsizetype kChunk = 1024 * 1024;

// Read-only sources with no seek or tell, so libzip can only take them front to back.
zip_int64_t Supports() {
    return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                          ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
}

}  // namespace

SetupFileSource::SetupFileSource(const QString& path, std::function<bool(const QByteArray&)> chunk,
                                 std::function<void(qint64)> finished)
    : file_(path), chunk_(std::move(chunk)), finished_(std::move(finished)) {
    // Size and time are taken now and are what STAT reports, not what the file holds when it is
    // read.
    const QFileInfo info(path);
    size_ = info.size();
    modified_ = info.lastModified();
    zip_error_init(&error_);
}

SetupFileSource::~SetupFileSource() {
    zip_error_fini(&error_);
}

// libzip calls Callback with this object as its state.
zip_source_t* SetupFileSource::source(zip_error_t* error) {
    return zip_source_function_create(&SetupFileSource::Callback, this, error);
}

// Keeps only the first problem text, so a later failure cannot hide the cause; returns -1, the
// result of every failed command.
zip_int64_t SetupFileSource::fail(int code, int system, const QString& problem) {
    zip_error_set(&error_, code, system);
    if (problem_.isEmpty()) {
        problem_ = problem;
    }
    return -1;
}

zip_int64_t SetupFileSource::open() {
    // Read once: each megabyte is checksummed as it goes by, so a second reading would count it
    // twice. libzip reads each source once when it writes the archive.
    if (opened_) {
        // A second OPEN fails rather than sending the same megabytes to `chunk` again.
        return fail(ZIP_ER_INTERNAL, 0);
    }
    opened_ = true;
    // Unbuffered: each read goes straight into the megabyte buffer, with no second copy inside
    // QFile.
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return fail(ZIP_ER_OPEN, errno,
                    QStringLiteral("无法读取“%1”（%2）").arg(file_.fileName(), FileProblem(file_)));
    }
    return 0;
}

// Fills libzip's `length` bytes from the buffer, refilling it a megabyte at a time; returns fewer
// only at end of file and 0 after it. Example: 8192 asked with 5000 left gives those 5000, then a
// new megabyte is read and 3192 more are copied.
zip_int64_t SetupFileSource::read(char* data, zip_uint64_t length) {
    zip_uint64_t given = 0;
    while (given < length) {
        // The buffer is used up: refill it unless the file has already ended.
        if (at_ == buffer_.size()) {
            if (ended_) {
                break;
            }
            // A new buffer each time: the last one may still wait for its checksum.
            buffer_ = QByteArray(kChunk, Qt::Uninitialized);
            at_ = 0;
            const qint64 read = file_.read(buffer_.data(), kChunk);
            if (read < 0) {
                return fail(
                    ZIP_ER_READ, errno,
                    QStringLiteral("无法读取“%1”（%2）").arg(file_.fileName(), FileProblem(file_)));
            }
            // Shrunk to what was read, so `chunk` sees only real bytes and at_ reaching size()
            // marks the end.
            buffer_.truncate(read);
            read_ += read;
            // An empty read sends no chunk; a false from `chunk` stops the archive with
            // ZIP_ER_CANCELLED.
            if (read > 0 && !chunk_(buffer_)) {
                return fail(ZIP_ER_CANCELLED, 0);
            }
            // A short read is the end. A file of exactly 2 MiB gives two full reads, then a third
            // of 0 bytes that ends it and reports 2097152.
            if (read < kChunk) {
                ended_ = true;
                finished_(read_);
            }
            continue;
        }
        // As much as both libzip's room and the rest of the buffer allow.
        const auto n = std::min<zip_uint64_t>(length - given, zip_uint64_t(buffer_.size() - at_));
        std::memcpy(data + given, buffer_.constData() + at_, n);
        at_ += qsizetype(n);
        given += n;
    }
    return zip_int64_t(given);
}

// The const_cast lets ZIP_SOURCE_GET_ARGS record an error when libzip's stat buffer is too small.
zip_int64_t SetupFileSource::stat(void* data, zip_uint64_t length) const {
    auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, const_cast<zip_error_t*>(&error_));
    if (!stat) {
        return -1;
    }
    zip_stat_init(stat);
    stat->size = zip_uint64_t(size_);
    // Whole seconds since the epoch.
    stat->mtime = time_t(modified_.toSecsSinceEpoch());
    stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
    return sizeof(zip_stat_t);
}

zip_int64_t SetupFileSource::Callback(void* state, void* data, zip_uint64_t length,
                                      zip_source_cmd_t command) {
    auto* self = static_cast<SetupFileSource*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            return self->open();
        case ZIP_SOURCE_READ:
            return self->read(static_cast<char*>(data), length);
        case ZIP_SOURCE_CLOSE:
            // Only the file is closed; opened_ stays set, so a later OPEN still fails.
            self->file_.close();
            return 0;
        case ZIP_SOURCE_STAT:
            return self->stat(data, length);
        case ZIP_SOURCE_ERROR:
            // Copies error_ out so libzip can report why the last command returned -1.
            return zip_error_to_data(&self->error_, data, length);
        case ZIP_SOURCE_FREE:
            return 0;  // this object is its owner's
        case ZIP_SOURCE_SUPPORTS:
            return Supports();
        default:
            zip_error_set(&self->error_, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

// `make` is not called here; the bytes come only when libzip opens or stats the source.
SetupLateSource::SetupLateSource(std::function<std::optional<QByteArray>()> make)
    : make_(std::move(make)) {
    zip_error_init(&error_);
}

SetupLateSource::~SetupLateSource() {
    zip_error_fini(&error_);
}

zip_source_t* SetupLateSource::source(zip_error_t* error) {
    return zip_source_function_create(&SetupLateSource::Callback, this, error);
}

// Calls `make` at most once, whatever it returns: an empty result is kept, and each later call
// fails again with ZIP_ER_INTERNAL.
bool SetupLateSource::made() {
    if (!tried_) {
        tried_ = true;
        bytes_ = make_();
    }
    if (!bytes_) {
        zip_error_set(&error_, ZIP_ER_INTERNAL, 0);
    }
    return bytes_.has_value();
}

zip_int64_t SetupLateSource::Callback(void* state, void* data, zip_uint64_t length,
                                      zip_source_cmd_t command) {
    auto* self = static_cast<SetupLateSource*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            // Each OPEN starts again at the first byte of the same bytes.
            self->at_ = 0;
            return self->made() ? 0 : -1;
        case ZIP_SOURCE_READ: {
            // At most what is left: with 300 bytes and at_ at 256, a request for 4096 returns 44,
            // and the next returns 0.
            const auto n =
                std::min<qint64>(qint64(length), qint64(self->bytes_->size()) - self->at_);
            std::memcpy(data, self->bytes_->constData() + self->at_, size_t(n));
            self->at_ += n;
            return n;
        }
        case ZIP_SOURCE_STAT: {
            auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &self->error_);
            // STAT builds the bytes too, since their size is known only once they exist.
            if (!stat || !self->made()) {
                return -1;
            }
            zip_stat_init(stat);
            stat->size = zip_uint64_t(self->bytes_->size());
            stat->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&self->error_, data, length);
        // Nothing to release: the bytes stay with this object.
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return Supports();
        default:
            zip_error_set(&self->error_, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

// Nothing is opened yet; the QSaveFile is made at BEGIN_WRITE.
SetupZipOutput::SetupZipOutput(const QString& path) : path_(path) {
    zip_error_init(&error_);
}

SetupZipOutput::~SetupZipOutput() {
    zip_error_fini(&error_);
}

// Opens an archive over this object with ZIP_CREATE | ZIP_TRUNCATE; on failure the source is freed
// here and `problem` gets the text of the local error.
zip_t* SetupZipOutput::open(QString* problem) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(&SetupZipOutput::Callback, this, &error);
    zip_t* archive =
        source ? zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        zip_source_free(source);
        *problem = ZipProblem(error);
    }
    zip_error_fini(&error);
    return archive;
}

zip_int64_t SetupZipOutput::fail(int code, const QString& problem) {
    zip_error_set(&error_, code, 0);
    if (problem_.isEmpty()) {
        problem_ = problem;
    }
    return -1;
}

// Writes out the pending bytes; a short write fails. fail returns -1, so the comparison gives
// false while ZIP_ER_WRITE is recorded.
bool SetupZipOutput::flush() {
    if (!buffer_.isEmpty() && file_->write(buffer_) != buffer_.size()) {
        return fail(ZIP_ER_WRITE, FileProblem(*file_)) == 0;
    }
    buffer_.resize(0);  // its room kept for the next megabyte
    return true;
}

// Flushes first so the file position matches what libzip has written, then has libzip work out the
// target: SEEK_CUR by -100 at position 5000 goes to 4900.
zip_int64_t SetupZipOutput::seek(void* data, zip_uint64_t length) {
    if (!flush()) {
        return -1;
    }
    const zip_int64_t to = zip_source_seek_compute_offset(
        zip_uint64_t(file_->pos()), zip_uint64_t(file_->size()), data, length, &error_);
    if (to < 0) {
        return -1;
    }
    return file_->seek(to) ? 0 : fail(ZIP_ER_SEEK, FileProblem(*file_));
}

zip_int64_t SetupZipOutput::commit() {
    if (!flush()) {
        return -1;
    }
    // Over an archive of the same name in one step, on every system; a file still open cannot
    // be renamed on Windows, which QSaveFile knows.
    if (!file_->commit()) {
        return fail(ZIP_ER_RENAME, FileProblem(*file_));
    }
    // Released once committed, so a later ROLLBACK has nothing left to drop.
    file_.reset();
    return 0;
}

zip_int64_t SetupZipOutput::command(void* data, zip_uint64_t length, zip_source_cmd_t command) {
    switch (command) {
        case ZIP_SOURCE_BEGIN_WRITE:
            // Each BEGIN_WRITE starts a fresh temporary file beside path_; reserve gives the
            // buffer its megabyte at once.
            file_ = std::make_unique<QSaveFile>(path_);
            buffer_.reserve(kChunk);
            return file_->open(QIODevice::WriteOnly) ? 0
                                                     : fail(ZIP_ER_TMPOPEN, FileProblem(*file_));
        case ZIP_SOURCE_WRITE:
            buffer_.append(static_cast<const char*>(data), qsizetype(length));
            // Bytes gather until a megabyte is reached, then go out in one write; a failed write
            // returns -1.
            return buffer_.size() < kChunk || flush() ? zip_int64_t(length) : -1;
        case ZIP_SOURCE_SEEK_WRITE:
            return seek(data, length);
        case ZIP_SOURCE_TELL_WRITE:
            // Counts the bytes still in the buffer: position 1048576 with 500 buffered reports
            // 1049076.
            return file_->pos() + buffer_.size();
        case ZIP_SOURCE_COMMIT_WRITE:
            return commit();
        case ZIP_SOURCE_ROLLBACK_WRITE:
            file_.reset();  // uncommitted, and its file with it
            buffer_.resize(0);
            return 0;
        case ZIP_SOURCE_REMOVE:
            // Deletes whatever is at path_ itself.
            QFile::remove(path_);
            return 0;
        case ZIP_SOURCE_STAT:
            // Always a new archive: libzip reads nothing of what may be there.
            zip_error_set(&error_, ZIP_ER_READ, ENOENT);
            return -1;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error_, data, length);
        case ZIP_SOURCE_FREE:
            return 0;  // this object is its owner's
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(
                ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_COMMIT_WRITE,
                ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE,
                ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
        default:  // reading: there is nothing to read
            zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

// Hands the command to the object libzip was given in open.
zip_int64_t SetupZipOutput::Callback(void* state, void* data, zip_uint64_t length,
                                     zip_source_cmd_t command) {
    return static_cast<SetupZipOutput*>(state)->command(data, length, command);
}
