/*
 * Tests firmware package listing and sending. ListPackage is checked for record fields, offsets,
 * piece counts and damage. PackageSender runs through RunPackageSender against
 * ScriptedPackageLink, whose queued header answers, delayed final status and failing write let
 * each test choose where a run ends. The runner's tick waits and the sender's own waits can share
 * one list, so tests see their order. GlobalTsplPackageLink is checked on a scripted TSPL library,
 * and PackageStatusTextKey against its table.
 */
#include "FirmwarePackage.h"
#include "PackageFiles.h"
#include "PackageSender.h"
#include "TestClock.h"
#include "Clock.h"
#include "TransferTestSupport.h"

#include <gtest/gtest.h>

#include <QQueue>

namespace {
// A printer scripted per read: each header status read takes the next answer
// (-1: nothing came); final reads bring nothing until finalAfterReads reads.
struct ScriptedPackageLink : PackageLink {
    // Once writes holds failWriteAt entries, returns 8 without recording the bytes. With
    // failWriteAt 2 and a 2048-byte record, the header and first piece go through and the second
    // piece fails.
    int Write(const char *bytes, int length) override
    {
        if (failWriteAt >= 0 && writes.size() == failWriteAt)
            return 8;
        writes.append(QByteArray(bytes, length));
        return 0;
    }
    // An empty queue answers status 0 with count 1. An answer of -1 gives count 0, which ends a
    // run in NoStatus.
    int ReadHeaderStatus(char &status, int &count) override
    {
        ++headerReads;
        const int answer = headerAnswers.isEmpty() ? 0 : headerAnswers.dequeue();
        count = answer < 0 ? 0 : 1;
        status = static_cast<char>(answer);
        return 0;
    }
    // The status counts as arrived from read number finalAfterReads on; every read reports
    // finalStatus, even when count is 0.
    int ReadFinalStatus(char &status, int &count) override
    {
        ++finalReads;
        count = finalReads >= finalAfterReads ? 1 : 0;
        status = static_cast<char>(finalStatus);
        return 0;
    }

    QList<QByteArray> writes;
    QQueue<int> headerAnswers;
    int headerReads = 0;
    int finalReads = 0;
    int finalAfterReads = 1;
    int finalStatus = 0;
    qsizetype failWriteAt = -1;
};

struct SenderRun {
    PackageStep last;
    QList<int> delays;
};

// Runs the sender to its last step and notes every tick wait; no stop check or step callback is
// given.
SenderRun runAll(PackageSender &sender)
{
    SenderRun run;
    run.last = RunPackageSender(sender, [&](int ms) { run.delays << ms; }, {}, {});
    return run;
}

// Waits the sender makes itself, such as the 100 ms before a header's status, land in headerWaits
// when one is given and are dropped otherwise.
PackageSender senderFor(const QByteArray &package, ScriptedPackageLink &link, QList<int> *headerWaits = nullptr)
{
    return PackageSender(package, link, [headerWaits](int ms) {
        if (headerWaits)
            *headerWaits << ms;
    });
}
} // namespace

TEST(FirmwarePackage, ListsRecordsNamesAndPieceCounts)
{
    const QByteArray file = PackageFile({{1025, 3, "boot loader", "V2.01\x01rest"}, {0, 7, "fonts", "x"}, {2048}});
    const PackageListing listing = ListPackage(file);
    ASSERT_EQ(listing.Records.size(), 3);
    EXPECT_TRUE(listing.Intact);
    // Each record counts its header plus one piece per started 1024 bytes: 1025 gives 2, 0 gives
    // none and 2048 gives 2.
    EXPECT_EQ(listing.TotalPieces, (1 + 2) + (1 + 0) + (1 + 2));
    EXPECT_EQ(listing.Records[0].Name, "boot"); // up to the first byte of 32 or less
    // The version is cut the same way, here at the \x01 byte.
    EXPECT_EQ(listing.Records[0].Version, "V2.01");
    EXPECT_EQ(listing.Records[0].Type, 3);
    EXPECT_EQ(listing.Records[0].PayloadLength, 1025u);
    EXPECT_EQ(listing.Records[1].Offset, 76 + 1025);
    EXPECT_EQ(listing.Records[1].Name, "fonts");
    // Offsets step by 76 plus the previous payload, so the empty second record puts the third at 2
    // × 76 + 1025.
    EXPECT_EQ(listing.Records[2].Offset, 2 * 76 + 1025);

    QByteArray name32(32, 'N');
    // A 36-byte name with no low byte still stops at 32, where the version field begins at offset
    // 44.
    EXPECT_EQ(ListPackage(PackageHeader({0, 1, name32 + "tail", ""})).Records[0].Name, QString(32, 'N'));
}

TEST(FirmwarePackage, ACutHeaderAPayloadPastTheEndOrNoRecordIsNotIntact)
{
    const QByteArray whole = PackageFile({{10}, {20}});
    const QString damaged = "FormGDL_ErrPackage";
    const QString empty = "FormGDL_ErrPackageEmpty";
    const struct {
        const char *what;
        QByteArray file;
        int listed;
        bool intact;
        QString faultKey;
    } cases[] = {
        {"whole", whole, 2, true, ""},
        {"one record without payload", PackageHeader({0}), 1, true, ""},
        {"last header cut short", whole + QByteArray(75, 'h'), 2, false, damaged},
        {"last payload one byte short", whole.left(whole.size() - 1), 2, false, damaged},
        {"a length beyond 4 GiB of offsets", PackageHeader({-1}), 1, false, damaged},
        {"empty file", QByteArray(), 0, false, empty},
        {"a header cut short alone", PackageHeader({0}).left(75), 0, false, empty},
    };
    // In these cases zero records gives the empty-package key even when bytes are present, as with
    // the lone 75-byte header; the damaged key comes with at least one listed record.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const PackageListing listing = ListPackage(c.file);
        EXPECT_EQ(listing.Records.size(), c.listed);
        EXPECT_EQ(listing.Intact, c.intact);
        EXPECT_EQ(PackageFaultTextKey(listing), c.faultKey);
    }
    EXPECT_EQ(ListPackage(PackageHeader({-1})).Records[0].PayloadLength, 0xFFFFFFFFu);
}

TEST(PackageSender, SendsHeadersAndPiecesOneATickAndReadsEachHeadersStatus)
{
    const QByteArray file = PackageFile({{1025}, {0}});
    ScriptedPackageLink link;
    QList<int> waits; // the tick waits and the waits before a header's status, in their order
    PackageSender sender = senderFor(file, link, &waits);
    const PackageStep last = RunPackageSender(sender, [&](int ms) { waits << ms; }, {}, {});

    EXPECT_EQ(last.Kind, PackageStepKind::Succeeded);
    // The 1025-byte payload goes as 1024 bytes and then 1 byte; the empty second record sends only
    // its header.
    const QList<QByteArray> expected = {file.mid(0, 76), file.mid(76, 1024), file.mid(76 + 1024, 1),
                                        file.mid(76 + 1025, 76)};
    EXPECT_EQ(link.writes, expected);
    EXPECT_EQ(link.headerReads, 2);
    // A tick before header 1, 100 ms before its status; a tick before each
    // piece, before the end of the payload and before header 2, 100 ms; then
    // the whole file is sent, and a tick before the final read.
    EXPECT_EQ(waits, QList<int>({10, 100, 10, 10, 10, 10, 100, 10}));
    EXPECT_EQ(link.finalReads, 1);
    EXPECT_EQ(sender.PiecesSent(), ListPackage(file).TotalPieces);
    EXPECT_EQ(sender.PayloadPiecesSent(), 2);
}

TEST(PackageSender, PollsTheFinalStatusUpTo101TimesASecondApartThroughTheClock)
{
    const QByteArray file = PackageFile({{3}});
    // The sender makes at most 101 final reads. An answer on read 101 succeeds, while one due on
    // read 102 ends in NoStatus after the same 101 reads.
    for (int arrivesOnRead : {101, 102}) {
        SCOPED_TRACE(arrivesOnRead);
        TestClock clock;
        ScriptedPackageLink link;
        link.finalAfterReads = arrivesOnRead;
        PackageSender sender = senderFor(file, link);
        // Runner ticks go to the test clock, so Pumps holds them beside the sender's one-second
        // waits; the header's 100 ms wait goes to senderFor's dropping callback instead.
        const PackageStep last =
            RunPackageSender(sender, [](int ms) { CurrentClock().pumpEvents(ms); }, {}, {});
        EXPECT_EQ(link.finalReads, 101);
        // Ticks before the header, the piece and the first final read; then a
        // second after each of the 100 reads that brought nothing before the
        // last.
        EXPECT_EQ(clock.Pumps(), QList<int>({10, 10, 10}) + QList<int>(100, 1000));
        if (arrivesOnRead == 101) {
            EXPECT_EQ(last.Kind, PackageStepKind::Succeeded);
        } else {
            EXPECT_EQ(last.Kind, PackageStepKind::Failed);
            EXPECT_EQ(last.Failure, PackageFailure::NoStatus);
        }
    }
}

TEST(PackageSender, StopsAtAnyFailure)
{
    const QByteArray file = PackageFile({{2048}, {5}});
    const struct {
        const char *what;
        QList<int> headerAnswers;
        int finalStatus;
        qsizetype failWriteAt;
        PackageFailure failure;
        int status;
        int writes;
    } cases[] = {
        {"first header refused", {2}, 0, -1, PackageFailure::HeaderStatus, 2, 1},
        {"second header refused", {0, 9}, 0, -1, PackageFailure::HeaderStatus, 9, 4},
        {"no status after a header", {-1}, 0, -1, PackageFailure::NoStatus, 0, 1},
        {"a piece cannot be written", {}, 0, 2, PackageFailure::WriteFailed, 0, 2},
        {"the final status is an error", {}, 3, -1, PackageFailure::FinalStatus, 3, 5},
    };
    // A full run writes header, two pieces, header and one piece, 5 writes in all, so each case's
    // write count shows where it stopped. Status carries the printer's answer, and Result carries
    // the failed Write's return.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPackageLink link;
        link.headerAnswers = QQueue<int>(c.headerAnswers);
        link.finalStatus = c.finalStatus;
        link.failWriteAt = c.failWriteAt;
        PackageSender sender = senderFor(file, link);
        const SenderRun run = runAll(sender);
        EXPECT_EQ(run.last.Kind, PackageStepKind::Failed);
        EXPECT_EQ(run.last.Failure, c.failure);
        EXPECT_EQ(run.last.Status, c.status);
        EXPECT_EQ(link.writes.size(), c.writes);
        EXPECT_EQ(run.last.Result, c.failure == PackageFailure::WriteFailed ? 8 : 0);
    }
}

TEST(PackageSender, NeverReadsPastTheEndOfADamagedPackage)
{
    const QByteArray whole = PackageFile({{10}, {20}});
    const struct {
        QByteArray file;
        int writes; // the records before the damaged one
    } cases[] = {{whole.left(whole.size() - 1), 2}, {whole + QByteArray(40, 'h'), 4}};
    for (const auto &c : cases) {
        ScriptedPackageLink link;
        PackageSender sender = senderFor(c.file, link);
        const SenderRun run = runAll(sender);
        EXPECT_EQ(run.last.Failure, PackageFailure::Damaged);
        EXPECT_EQ(link.writes.size(), c.writes);
        // Damage ends the run before any final status read, after only the records whose bytes are
        // all present were written.
        EXPECT_EQ(link.finalReads, 0);
    }
}

TEST(PackageSender, AStopRequestEndsTheRunBeforeTheNextStep)
{
    ScriptedPackageLink link;
    PackageSender sender = senderFor(PackageFile({{4096}}), link);
    int steps = 0;
    const PackageStep last =
        RunPackageSender(sender, [](int) {}, [&] { return steps == 2; }, [&] { ++steps; });
    EXPECT_EQ(last.Kind, PackageStepKind::Stopped);
    // The stop check sees steps == 2 after the header and the first piece, so the other three
    // pieces of the 4096-byte payload are never written.
    EXPECT_EQ(link.writes.size(), 2);
}

TEST(PackageSender, TheGlobalLinkReadsAHeadersStatusFiveTimes150MsApartAndTheFinalStatusOnce)
{
    const struct {
        const char *what;
        QList<QByteArray> reads;
        int count;
        QList<int> sleeps;
    } cases[] = {
        {"at once", {QByteArray(1, '\0')}, 1, {}},
        {"on the third try", {"", "", QByteArray(1, '\x03')}, 1, {150, 150}},
        {"on the fifth try", {"", "", "", "", QByteArray(1, '\0')}, 1, {150, 150, 150, 150}},
        {"never", {}, 0, {150, 150, 150, 150}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh ScriptedTsplLink, so the clock's sleeps and the ReadData count
        // belong to this case only.
        ScriptedTsplLink scripted;
        for (const QByteArray &read : c.reads)
            scripted.tspl.QueueRead(read);
        GlobalTsplPackageLink link;
        char status = 0;
        int count = -1;
        link.ReadHeaderStatus(status, count);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(scripted.clock.Sleeps(), c.sleeps);
        // Reading stops at the first read that brings a byte, with 150 ms between tries and none
        // after the last; an empty script uses all five tries.
        EXPECT_EQ(scripted.tspl.CallCount("ReadData"), c.reads.isEmpty() ? 5 : c.reads.size());
    }
    ScriptedTsplLink scripted;
    GlobalTsplPackageLink link;
    char status = 0;
    int count = -1;
    // The final status gets one read and no sleep, and the empty script leaves count at 0.
    link.ReadFinalStatus(status, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(scripted.tspl.CallCount("ReadData"), 1);
    EXPECT_TRUE(scripted.clock.Sleeps().isEmpty());
}

TEST(PackageStatus, EachKnownStatusHasItsTextKey)
{
    const QStringList keys = {"", "FormGDL_err_Type", "FormGDL_err_Head", "FormGDL_err_Crc", "FormGDL_err_Storage ",
                              "FormGDL_err_StorageCheck", "FormGDL_err_Name", "", ""};
    // Statuses 0, 7 and 8 and the out-of-table 255 have no text key.
    for (int status = 0; status <= 8; ++status)
        EXPECT_EQ(PackageStatusTextKey(status), keys[status]) << status;
    EXPECT_EQ(PackageStatusTextKey(255), "");
}
