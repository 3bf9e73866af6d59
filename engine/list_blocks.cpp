#include "engine/list_blocks.h"

#include "base/checksum_format.h"

namespace vorlix {

std::optional<GpgBlock> GpgBlock::open(const ListLine& line) {
  GpgHead head;
  if (!readGpgHead(line.text, head)) return std::nullopt;
  GpgBlock block;
  if (!head.groups.empty() && !addHexGroups(head.groups, block.groups)) return std::nullopt;
  block.line = line.number;
  block.name = head.name;
  if (!head.kindName.empty()) {
    block.kind = kindNamedIgnoringCase(head.kindName);
    block.unknownKind = !block.kind;
  }
  return block;
}

Take GpgBlock::take(const ListLine& line, EntrySink&) {
  return line.indented() && addHexGroups(line.text, groups) ? Take::Kept : Take::Passed;
}

void GpgBlock::close(EntrySink& sink) {
  if (unknownKind || groups.groups == 0 || !groups.wellFormed()) {
    sink.malformed(line);
    return;
  }
  LineEntry found;
  found.kind = kind;
  found.digest = groups.digits;
  found.name = name;
  sink.entry(found, line);
}

std::optional<CertUtilBlock> CertUtilBlock::open(const ListLine& line) {
  std::u16string_view kindName, name;
  if (!readCertUtilHead(line.text, kindName, name)) return std::nullopt;
  CertUtilBlock block;
  block.line = line.number;
  block.name = name;
  block.kind = kindNamedIgnoringCase(kindName);
  return block;
}

Take CertUtilBlock::take(const ListLine& line, EntrySink& sink) {
  std::u16string digits;
  if (!readCertUtilDigest(line.text, digits)) return Take::Passed;
  answered = true;
  if (!kind) {
    sink.malformed(this->line);
    return Take::Ended;
  }
  LineEntry found;
  found.kind = kind;
  found.digest = digits;
  found.name = name;
  found.pathWhereMade = true;
  sink.entry(found, this->line);
  return Take::Ended;
}

void CertUtilBlock::close(EntrySink& sink) {
  if (!answered) sink.malformed(line);
}

}  // namespace vorlix
