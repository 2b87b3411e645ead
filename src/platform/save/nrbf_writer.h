#pragma once
// Writes one class record as an MS-NRBF stream: header, library, class with members and types,
// one primitive array per array member, end marker. The length depends only on the schema.
#include "platform/save/nrbf_record.h"

namespace borvak {

NrbfWriteResult NrbfWriteRecord(const NrbfSchema& schema, const NrbfRecord& record);

}  // namespace borvak
