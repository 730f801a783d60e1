// One administration row parser over arbitrary text; built once per parser (ZARNIK_ROW names
// it). Whatever the row, a parser either rejects it or gives fields that its users can rely on.
#include <cstdint>
#include <cstdlib>

#include "admin/admin_rows.h"
#include "platform/textcodec.h"

namespace {

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString line =
        textcodec::decodeAnsi(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    using namespace adminrows;
#if ZARNIK_ROW == 1
    if (const auto row = parseUserRow(line)) {
        check(!row->name.isEmpty() && !row->name.contains(QLatin1Char(' ')));
        check(!row->level.isEmpty());
    }
#elif ZARNIK_ROW == 2
    if (const auto row = parseBanRow(line)) {
        check(!row->guid.isEmpty() && !row->guid.contains(QLatin1Char(' ')));
        for (const QString& field : row->fields) {
            check(!field.contains(QLatin1Char('"')));
        }
    }
#elif ZARNIK_ROW == 3
    if (const auto row = parseServerInfoRow(line)) {
        check(!row->key.contains(QLatin1Char('\t')));
        check(row->key.size() + row->value.size() < line.size());
    }
#elif ZARNIK_ROW == 4
    if (const auto row = parseMapRow(line)) {
        check(!row->isEmpty() && row->size() == line.size() - 22);
    }
#elif ZARNIK_ROW == 5
    if (const auto row = parseCampaignRow(line)) {
        check(!row->isEmpty() && row->size() <= line.size() - 19);
    }
#elif ZARNIK_ROW == 6
    if (const auto row = parseWhoRow(line)) {
        check(!row->slot.isEmpty() && !row->slot.contains(QLatin1Char(':')));
    }
#else
#error "ZARNIK_ROW names the parser"
#endif
    return 0;
}
