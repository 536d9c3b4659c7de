#pragma once
// Capture files on disk: written whole, written as telegrams come, read back.
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "capture/capture_record.h"
#include "capture/pcapng_writer.h"

namespace vantrel {

// Writes the records as a pcapng file (replacing the file); false and a message when it cannot.
bool WritePcapngFile(const std::string& path, std::span<const CaptureRecord> records, std::string* error);

// The records of a pcapng file; nullopt and a message when it cannot be read or is malformed.
std::optional<std::vector<CaptureRecord>> ReadPcapngFile(const std::string& path, std::string* error);

// A capture written as the telegrams cross the line: each record is on disk
// (flushed) when Append returns, so a capture cut short by a crash holds
// everything before it.
class PcapngFileWriter {
public:
    // Creates (or replaces) the file and writes its section header.
    bool Open(const std::string& path, std::string* error);
    bool Append(const CaptureRecord& record, std::string* error);
    // Closes the file; false and a message when the last bytes could not be written.
    bool Close(std::string* error);
    bool isOpen() const { return file_ != nullptr; }

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    bool Write(const std::string& bytes, std::string* error);

    std::unique_ptr<std::FILE, Closer> file_;
    std::string path_;
    CaptureInterfaces interfaces_;
};

}  // namespace vantrel
