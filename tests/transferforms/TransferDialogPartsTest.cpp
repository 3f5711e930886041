/*
 * Checks ReadPickedFile against a 10-byte limit. A file up to the limit, empty ones included, is
 * read whole; one byte more gives TooBig; a missing file, a folder or no path gives Missing.
 */
#include "TransferDialogParts.h"

#include "TempProgramFolder.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(PickedFile, IsReadAsItIsNowAndRefusedAboveTheLimit)
{
    TempProgramFolder folder;
    QDir(folder.ProgramDir()).mkdir("folder");
    const struct {
        const char *what;
        QString path;
        PickedFileRead result;
        QByteArray data;
    } cases[] = {
        {"at the limit", folder.WriteFile("ten.bin", "0123456789"), PickedFileRead::Read, "0123456789"},
        {"below it", folder.WriteFile("one.bin", "x"), PickedFileRead::Read, "x"},
        {"empty", folder.WriteFile("empty.bin", QByteArray()), PickedFileRead::Read, ""},
        {"one byte above", folder.WriteFile("eleven.bin", "0123456789A"), PickedFileRead::TooBig, ""},
        {"gone", folder.ProgramDir() + "gone.bin", PickedFileRead::Missing, ""},
        {"a folder", folder.ProgramDir() + "folder", PickedFileRead::Missing, ""},
        {"no path", QString(), PickedFileRead::Missing, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from leftover bytes shows that every outcome replaces data, leaving it empty on
        // TooBig and Missing.
        QByteArray data = "left over";
        EXPECT_EQ(ReadPickedFile(c.path, 10, data), c.result);
        EXPECT_EQ(data, c.data);
    }
}
