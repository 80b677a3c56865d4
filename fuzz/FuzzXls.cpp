// libFuzzer target of the .xls reader: a workbook from the fuzzer's bytes,
// each of its sheets read into a sheet and walked cell by cell, as the
// import reads them. A refusal (XlsError) or a sheet too big for memory
// (std::bad_alloc) is an answer; anything else the sanitizers see is a
// fault.
#include "platform/Xls.h"
#include "platform/XlsBiff.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const platform::BiffBook book(QByteArrayView(data, qsizetype(size)), QStringLiteral("fuzz.xls"));
        for (int i = 0; i < book.sheetNames().size(); ++i) {
            const platform::XlsSheet sheet = platform::sheetFromCells(book.sheetNames()[i], book.readCells(i));
            // The first columns and the last of every row: a sheet of one
            // cell far down and to the right spans a billion empty ones.
            qsizetype total = 0;
            const int columns = int(sheet.columns.size());
            for (int r = 0; r < sheet.rowCount(); ++r) {
                for (int c = 0; c < columns; c = c < 16 ? c + 1 : std::max(c + 1, columns - 1))
                    total += sheet.text(r, c).size() + int(sheet.kind(r, c));
            }
            if (total < 0)
                __builtin_trap();
        }
    } catch (const platform::XlsError&) {
    } catch (const std::bad_alloc&) {
    }
    return 0;
}
