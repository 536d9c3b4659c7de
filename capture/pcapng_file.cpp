/*
 * Puts pcapng captures on disk and reads them back. WritePcapngFile drives a PcapngFileWriter
 * through Open, one Append per record, then Close. The writer turns each record into blocks
 * through RecordBlocks, keeps its interface numbering in interfaces_, and flushes after every
 * write. ReadPcapngFile loads the whole file into memory, leaves parsing to ReadPcapng, and puts
 * the path in front of its message.
 */
#include "capture/pcapng_file.h"

#include <cerrno>
#include <cstring>

#include "capture/pcapng_reader.h"

namespace vantrel {
namespace {

std::string SystemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

bool WritePcapngFile(const std::string& path, std::span<const CaptureRecord> records, std::string* error) {
    PcapngFileWriter writer;
    // If an Append fails, Write has already closed the file; on any other early return, the
    // writer's destructor closes it.
    if (!writer.Open(path, error)) return false;
    for (const CaptureRecord& record : records)
        if (!writer.Append(record, error)) return false;
    return writer.Close(error);
}

std::optional<std::vector<CaptureRecord>> ReadPcapngFile(const std::string& path, std::string* error) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        if (error) *error = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes;
    char chunk[65536];
    while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get())) bytes.append(chunk, got);
    if (std::ferror(file.get())) {
        if (error) *error = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string problem;
    auto records = ReadPcapng(bytes, &problem);
    if (!records && error) *error = path + ": " + problem;
    return records;
}

bool PcapngFileWriter::Open(const std::string& path, std::string* error) {
    file_.reset(std::fopen(path.c_str(), "wb"));
    path_ = path;
    // The numbering restarts with each file, so each connection gets a fresh interface description
    // after the new section header.
    interfaces_ = {};
    if (!file_) {
        if (error) *error = SystemError("cannot write the capture", path);
        return false;
    }
    return Write(SectionHeaderBlock(), error);
}

bool PcapngFileWriter::Append(const CaptureRecord& record, std::string* error) {
    return Write(RecordBlocks(interfaces_, record), error);
}

bool PcapngFileWriter::Write(const std::string& bytes, std::string* error) {
    if (!file_) {
        if (error) *error = "the capture file is not open";
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size() || std::fflush(file_.get()) != 0) {
        if (error) *error = SystemError("cannot write the capture", path_);
        // Dropping the file makes later Appends fail with "not open", and makes Close return true.
        file_.reset();
        return false;
    }
    return true;
}

bool PcapngFileWriter::Close(std::string* error) {
    if (!file_) return true;
    const bool closed = std::fclose(file_.release()) == 0;
    if (!closed && error) *error = SystemError("cannot write the capture", path_);
    return closed;
}

}  // namespace vantrel
