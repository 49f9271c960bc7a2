/*
 * Keeps the control's file list in m_entries and moves it to and from container files. AddFile and
 * addOne fill the list with each file's path, normalized stored name, size and CRC. Compress packs
 * each entry whose source is still a file through compressEntry, which compresses m_readBuf-sized
 * blocks with the shared ZBlockCodec and hands them to ZContainerWriter. Decompress clears the
 * list, fills it from ZContainerReader and, unless only info is asked, sends each entry's blocks
 * through extractEntry to a file chosen by ZOutputFolder. Index accessors go through entry(),
 * which gives null outside the list.
 */
#include "ZLibEngine.h"

#include "FilePattern.h"
#include "GbkCodec.h"
#include "StoredName.h"
#include "ZContainerFormat.h"
#include "ZContainerReader.h"
#include "ZContainerWriter.h"
#include "ZOutputFolder.h"
#include "ZProgress.h"
#include "ZResult.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <zlib.h>

namespace {

QString crcText(uint32_t crc)
{
    // Eight uppercase hex digits, zero padded: 0x1a2b gives "00001A2B".
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}

}

const ZFileEntry* ZLibEngine::entry(int index) const
{
    return index >= 0 && index < FileCount() ? &m_entries[index] : nullptr;
}

bool ZLibEngine::AddFile(const QString& filename, int attrib)
{
    const QFileInfo info(filename);
    const bool withHidden = attrib & ZFileAttribute::Hidden;
    const bool withFolders = attrib & ZFileAttribute::Directory;
    // Only the last part of the name is tested for a pattern; the folder part is used as it is.
    if (!FilePattern::hasWildcards(info.fileName())) {
        if (!info.exists() || (info.isHidden() && !withHidden))
            return false;
        // A folder is never added; it counts as found only when folders were asked for.
        if (info.isDir())
            return withFolders;
        return withFolders || addOne(info.absoluteFilePath());
    }

    QDir::Filters filters = QDir::Files | QDir::System | QDir::NoDotAndDotDot;
    if (withHidden)
        filters |= QDir::Hidden;
    if (withFolders)
        filters |= QDir::Dirs;
    // Candidates come from the pattern's folder, sorted by name, with hidden names and folders
    // included only when their bits are set.
    const QFileInfoList listed = QDir(info.absolutePath()).entryInfoList(filters, QDir::Name);
    bool matched = false;
    for (const QFileInfo& candidate : listed) {
        // A matching folder still makes the call return true even though only files are added, and
        // a file refused by addOne also counts as a match.
        if (!FilePattern::matches(info.fileName(), candidate.fileName()))
            continue;
        matched = true;
        if (!candidate.isDir())
            addOne(candidate.absoluteFilePath());
    }
    return matched;
}

// A file of 4 GiB or more does not fit the 32-bit sizes of the container and is not added.
bool ZLibEngine::addOne(const QString& path)
{
    const QFileInfo info(path);
    if (info.size() > int64_t(UINT32_MAX))
        return false;
    ZFileEntry added;
    added.path = path;
    added.storedName = StoredName::normalize(path);
    added.fileSize = static_cast<uint32_t>(info.size());
    setRange(info.size());
    // A file that cannot be opened gets CRC 0, which is what Calculate_Crc32 answers in that case.
    added.fileCrc = Calculate_Crc32(path);
    m_entries.push_back(added);
    return true;
}

bool ZLibEngine::RemoveFile(int index)
{
    if (!entry(index))
        return false;
    // Later entries move down by one, so any index the caller holds past this one shifts.
    m_entries.erase(m_entries.begin() + index);
    return true;
}

void ZLibEngine::reset()
{
    m_entries.clear();
    setPosition(0);
}

uint32_t ZLibEngine::Calculate_Crc32(const QString& filename)
{
    QFile file(filename);
    if (!QFileInfo(filename).isFile() || !file.open(QIODevice::ReadOnly))
        return 0;
    setRange(file.size());
    std::vector<char> block(m_readBuf);
    // crc32 with no data gives the starting value; each block read extends it and advances the
    // progress by its length.
    uLong crc = crc32(0, nullptr, 0);
    qint64 read = 0;
    while ((read = file.read(block.data(), m_readBuf)) > 0) {
        crc = crc32(crc, reinterpret_cast<const Bytef*>(block.data()), static_cast<uInt>(read));
        advance(read);
    }
    return static_cast<uint32_t>(crc);
}

int ZLibEngine::Compress(const QString& filename, bool Overwrite, int16_t level)
{
    // An empty list writes no file and answers EmptyOrBadMagic.
    if (m_entries.empty())
        return ZResult::EmptyOrBadMagic;
    const QFileInfo container(filename);
    if (container.exists()) {
        if (container.isDir())
            return ZResult::Missing;
        if (!Overwrite)
            return ZResult::Exists;
        // An existing container is removed before writing starts, so a later failure leaves no old
        // container behind.
        if (!QFile::remove(filename))
            return ZResult::FileError;
    }
    // Entries whose source is gone or became a folder are left out before the count is written,
    // so that the count always agrees with the entries that follow it.
    std::vector<ZFileEntry*> present;
    for (ZFileEntry& candidate : m_entries) {
        if (!candidate.path.isEmpty() && QFileInfo(candidate.path).isFile())
            present.push_back(&candidate);
    }
    ZContainerWriter writer;
    // The header holds the last index, the count minus one: three entries store 2, and none stores
    // -1, which the reader reads back as zero entries.
    if (!writer.open(filename) || !writer.writeHeader(static_cast<int32_t>(present.size()) - 1))
        return ZResult::FileError;
    for (ZFileEntry* source : present) {
        // The first failing entry ends the run and its code is returned.
        if (const int code = compressEntry(writer, *source, level); code != ZResult::Ok)
            return code;
    }
    return writer.close() ? ZResult::Ok : ZResult::FileError;
}

// Size and CRC of the file are taken from the bytes packed now, so that a file changed since
// AddFile still gets a header that matches its data.
int ZLibEngine::compressEntry(ZContainerWriter& writer, ZFileEntry& packed, int level)
{
    // The name length is stored in characters: "\a" followed by one Chinese character is 4 bytes
    // but a count of 3.
    const auto name = GbkCodec::encode(packed.storedName);
    if (!name)
        return ZResult::BadName;
    QFile source(packed.path);
    if (!source.open(QIODevice::ReadOnly)
        || !writer.beginEntry(*name, GbkCodec::characterCount(*name)))
        return ZResult::FileError;
    setRange(source.size());
    std::vector<unsigned char> block(m_readBuf);
    uLong crc = crc32(0, nullptr, 0);
    uLong compressedCrc = crc;
    uint64_t size = 0;
    qint64 read = 0;
    // Each read of up to m_readBuf bytes becomes one block: 150000 bytes with the default 65536
    // give blocks of 65536, 65536 and 18928.
    while ((read = source.read(reinterpret_cast<char*>(block.data()), m_readBuf)) > 0) {
        const auto length = static_cast<uint32_t>(read);
        crc = crc32(crc, block.data(), length);
        // A zlib error from the codec is returned as it is, not as a ZResult.
        if (const int code = m_codec.compress(block.data(), length, level); code != Z_OK)
            return code;
        compressedCrc = crc32(compressedCrc, m_codec.compressed(), m_codec.compressedLength());
        if (!writer.writeBlock(length, m_codec.compressed(), m_codec.compressedLength()))
            return ZResult::FileError;
        size += length;
        advance(length);
    }
    // A read error, a file grown past 32 bits, or a data area too large or a header that cannot be
    // patched fails the entry.
    if (read < 0 || size > UINT32_MAX
        || !writer.endEntry(static_cast<uint32_t>(size), static_cast<uint32_t>(crc),
                            static_cast<uint32_t>(compressedCrc)))
        return ZResult::FileError;
    // The list is updated only after the header is written, so it shows what the container holds.
    packed.fileSize = static_cast<uint32_t>(size);
    packed.fileCrc = static_cast<uint32_t>(crc);
    packed.compressedCrc = static_cast<uint32_t>(compressedCrc);
    packed.dataSize = writer.dataSize();
    return ZResult::Ok;
}

int ZLibEngine::Decompress(const QString& filename, const QString& outputpath,
                           bool GetFileInfoOnly, bool CheckCRC32, bool DoubleCRC32,
                           bool SaveCorruptedFiles, bool UsePaths, bool Overwrite)
{
    // The bools go into ZUnpackOptions in field order.
    return Decompress(filename, outputpath,
                      {GetFileInfoOnly, CheckCRC32, DoubleCRC32, SaveCorruptedFiles, UsePaths, Overwrite});
}

int ZLibEngine::Decompress(const QString& filename, const QString& outputpath, const ZUnpackOptions& options)
{
    ZContainerReader reader;
    if (const int code = reader.open(filename); code != ZResult::Ok)
        return code;
    // Progress is measured in bytes of the container.
    setRange(reader.size());
    int64_t count = 0;
    if (const int code = reader.readHeader(count); code != ZResult::Ok)
        return code;
    // The list is cleared only after the header is accepted, so a missing file or one that is not
    // a container keeps the previous list.
    m_entries.clear();
    const ZOutputFolder output(outputpath);
    for (int64_t i = 0; i < count; ++i) {
        ZFileEntry& read = m_entries.emplace_back();
        int code = reader.readEntryHeader(read);
        if (code == ZResult::Ok && read.dataSize > 0) {
            if (options.infoOnly) {
                // Info only: the data, whose length readEntryHeader already checked, is passed
                // over, so only headers fill the list.
                code = reader.skip(read.dataSize);
            } else {
                const ZOutputFolder::Target target = output.target(read.storedName, options.usePaths,
                                                                   options.overwrite);
                switch (target.status) {
                // An Unsafe or Failed target stops the whole run, not just this entry.
                case ZOutputFolder::Status::Unsafe: return ZResult::BadName;
                case ZOutputFolder::Status::Failed: return ZResult::FileError;
                case ZOutputFolder::Status::Skip:
                    read.state = ZEntryState::Skipped;
                    // The skipped data is passed over so the reader stays at the next entry
                    // header.
                    code = reader.skip(read.dataSize);
                    break;
                case ZOutputFolder::Status::Ok:
                    code = extractEntry(reader, read, target.path, options.checkCrc, options.doubleCrc,
                                        options.saveCorrupted);
                    break;
                }
            }
        }
        // Any failure returns at once; entries after it are not read and stay out of the list.
        if (code != ZResult::Ok)
            return code;
        setPosition(reader.position());
    }
    return ZResult::Ok;
}

// The blocks go to a temporary file "zLi..." beside the target that replaces it only when the
// entry is complete and good; a damaged entry leaves nothing behind.
int ZLibEngine::extractEntry(ZContainerReader& reader, ZFileEntry& extracted,
                             const QString& target, bool checkCrc, bool doubleCrc,
                             bool saveCorrupted)
{
    // The temporary file sits in the target's folder so the final rename stays within one file
    // system; QTemporaryFile fills in the XXXXXX.
    QTemporaryFile out(QFileInfo(target).absolutePath() + QStringLiteral("/.zLiXXXXXX"));
    if (!out.open())
        return ZResult::FileError;
    uLong crc = crc32(0, nullptr, 0);
    uLong compressedCrc = crc;
    // The sink adds each inflated chunk to the CRC only when checking, and a failed write makes
    // the codec return Z_ERRNO.
    const ZBlockCodec::Sink sink = [&](const unsigned char* data, size_t length) {
        if (checkCrc)
            crc = crc32(crc, data, static_cast<uInt>(length));
        return out.write(reinterpret_cast<const char*>(data), length) == qint64(length);
    };
    QByteArray compressed;
    uint64_t remaining = extracted.dataSize;
    while (remaining > 0) {
        uint32_t length = 0;
        uint32_t compressedLength = 0;
        // Every block costs its 8-byte header plus its compressed bytes out of the entry's data
        // size; a block that overruns the entry is Damaged.
        if (remaining < ZContainerFormat::kBlockHeader
            || reader.readBlockHeader(length, compressedLength) != ZResult::Ok)
            return ZResult::Damaged;
        remaining -= ZContainerFormat::kBlockHeader;
        if (compressedLength > remaining
            || reader.readBytes(compressedLength, compressed) != ZResult::Ok)
            return ZResult::Damaged;
        // A block larger than declared is still taken when it fits the last of the retry
        // buffers, (2k + 2) x R - 1 bytes for k = 10, R = the entry's bytes not yet consumed.
        const uint64_t retryRoom = remaining > 0 ? 22 * remaining - 1 : 0;
        // With 92 bytes left after the header, retryRoom above is 22 x 92 - 1 = 2023, so a block
        // declaring 1000 bytes may inflate to as much as 2023.
        remaining -= compressedLength;
        const auto* bytes = reinterpret_cast<const unsigned char*>(compressed.constData());
        if (checkCrc && doubleCrc)
            compressedCrc = crc32(compressedCrc, bytes, compressedLength);
        // A codec code such as Z_DATA_ERROR or Z_ERRNO is returned as it is and ends the run.
        const int code = m_codec.decompress(bytes, compressedLength,
                                            std::max<uint64_t>(length, retryRoom), sink);
        if (code != Z_OK)
            return code;
        setPosition(reader.position());
    }
    // Without checkCrc both sums stay at their starting value and nothing counts as corrupt; the
    // compressed CRC is compared only with doubleCrc.
    const bool corrupt = checkCrc
                         && (crc != extracted.fileCrc
                             || (doubleCrc && compressedCrc != extracted.compressedCrc));
    // A failed entry returns Ok so the run goes on; the temporary file is removed on destruction
    // and the target is left untouched.
    if (corrupt && !saveCorrupted) {
        extracted.state = ZEntryState::CrcFailed;
        return ZResult::Ok;
    }
    std::error_code failed;
    // Owner read and write, plus read for group and others, is set before the rename, so the
    // target does not keep the temporary file's permissions.
    if (!out.flush()
        || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                               | QFileDevice::ReadGroup | QFileDevice::ReadOther))
        return ZResult::FileError;
    // rename replaces an existing target in one step, and the error-code form reports failure
    // instead of throwing.
    std::filesystem::rename(QFile::encodeName(out.fileName()).toStdString(),
                            QFile::encodeName(target).toStdString(), failed);
    if (failed)
        return ZResult::FileError;
    // The file now lives under the target name, so it must not be removed along with the
    // QTemporaryFile.
    out.setAutoRemove(false);
    extracted.state = ZEntryState::Written;
    return ZResult::Ok;
}

QString ZLibEngine::Path(int index) const
{
    const ZFileEntry* found = entry(index);
    return found ? found->path : QString();
}

QString ZLibEngine::filename(int index) const
{
    const ZFileEntry* found = entry(index);
    return found ? found->storedName : QString();
}

void ZLibEngine::setFilename(int index, const QString& name)
{
    // An invalid index is ignored.
    if (entry(index))
        m_entries[index].storedName = StoredName::normalize(name);
}

int64_t ZLibEngine::FileSize(int index) const
{
    const ZFileEntry* found = entry(index);
    // -1 marks an invalid index, a value no 32-bit size can take.
    return found ? int64_t(found->fileSize) : -1;
}

int64_t ZLibEngine::Compressed_Size(int index) const
{
    const ZFileEntry* found = entry(index);
    // The data size also counts block headers, 8 bytes per block on top of the compressed bytes.
    return found ? int64_t(found->dataSize) : -1;
}

QString ZLibEngine::Original_Crc32(int index) const
{
    const ZFileEntry* found = entry(index);
    return found ? crcText(found->fileCrc) : QString();
}

QString ZLibEngine::Compressed_CRC32(int index) const
{
    const ZFileEntry* found = entry(index);
    return found ? crcText(found->compressedCrc) : QString();
}

ZEntryState ZLibEngine::State(int index) const
{
    const ZFileEntry* found = entry(index);
    return found ? found->state : ZEntryState::Listed;
}

void ZLibEngine::setRange(int64_t maximum)
{
    if (m_progress)
        m_progress->setRange(maximum);
}

void ZLibEngine::setPosition(int64_t position)
{
    if (m_progress)
        m_progress->setPosition(position);
}

void ZLibEngine::advance(int64_t delta)
{
    if (m_progress)
        m_progress->advance(delta);
}
