#pragma once
// Reads one class record from an MS-NRBF stream and checks it against the expected schema. Never
// reads past the buffer and never throws: anything unexpected is a result with ok == false and a
// reason naming the byte offset. Bytes after the end marker (the cipher's zero padding) are ignored.
#include <cstdint>
#include <span>

#include "platform/save/nrbf_record.h"

namespace borvak {

NrbfReadResult NrbfReadRecord(const NrbfSchema& schema, std::span<const uint8_t> bytes);
// Whether the bytes begin with the serialisation header of a stream of the format version this reader
// takes. Bytes decrypted with the wrong key match its 72 fixed bits by chance practically never.
bool NrbfHasStreamHeader(std::span<const uint8_t> bytes);

}  // namespace borvak
