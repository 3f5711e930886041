/*
 * Tests the wait helpers and the small byte, text and key routines. The delay tests use a
 * TestClock that records every message-pumping step, so the number and length of the steps can be
 * checked without real waiting. Two tests use real time: one shows that timers keep firing during
 * a wait, the other that the wait blocks rather than polls. The remaining tests try the hex,
 * byte-rendering, comma-list and string helpers on edge cases.
 */
#include "SmallRoutines.h"
#include "Waits.h"
#include "TestClock.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Waits, TickDiffAcrossTheWrap)
{
    // Across the wrap the difference counts as (4294967295 - start) + end, here 5 + 5 = 10. Equal
    // ticks give 0.
    EXPECT_EQ(TickDiff(4294967290u, 5), 10u);
    EXPECT_EQ(TickDiff(100, 250), 150u);
    EXPECT_EQ(TickDiff(7, 7), 0u);
}

TEST(Waits, DelayOfZeroStillWaitsOneStep)
{
    TestClock clock;
    DelayWithMessages(0);
    // Even a zero delay pumps once, for one 50-ms step.
    EXPECT_EQ(clock.Pumps(), QList<int>({50}));
}

TEST(Waits, DelayWaitsInFiftyMillisecondStepsUntilPast)
{
    TestClock clock;
    DelayWithMessages(120);
    // After two steps the clock stands at 100, still short of 120, so a third step brings it to
    // 150.
    EXPECT_EQ(clock.Pumps(), QList<int>({50, 50, 50}));
}

TEST(Waits, NegativeWaitReturnsAtOnce)
{
    TestClock clock;
    // A negative wait returns 0 without pumping at all.
    EXPECT_EQ(WaitWithMessages(-1), 0);
    EXPECT_TRUE(clock.Pumps().isEmpty());
}

TEST(Waits, RealWaitKeepsEventsFlowingWithoutSpinning)
{
    bool fired = false;
    // The 10-ms timer can fire only if events are processed during the 60-ms wait.
    QTimer::singleShot(10, [&] { fired = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    WaitWithMessages(60);
    EXPECT_TRUE(fired);
    EXPECT_GE(elapsed.elapsed(), 60);
}

TEST(Waits, RealWaitBlocksInsteadOfPollingTheEventQueue)
{
    // Each pass of the event dispatcher wakes it once; a wait that blocks
    // until an event or its end needs a handful, a polling one thousands.
    int wakeUps = 0;
    QObject::connect(QThread::currentThread()->eventDispatcher(), &QAbstractEventDispatcher::awake,
                     [&] { ++wakeUps; });
    WaitWithMessages(200);
    EXPECT_LT(wakeUps, 50);
}

TEST(SmallRoutines, HexTextToBytes)
{
    QByteArray buffer(4, '\0');
    // Three bytes are written from offset 0, and the fourth byte stays zero.
    EXPECT_TRUE(HexTextToBytes("1B 1C 26", 3, buffer, 0));
    EXPECT_EQ(buffer, QByteArray("\x1B\x1C\x26\x00", 4));
    // Empty text counts as one byte. Groups may be separated by blanks, dashes or colons, and
    // blanks at either end are ignored.
    EXPECT_EQ(HexTextByteCount(""), 1);
    EXPECT_EQ(HexTextByteCount("1B 1C 26"), 3);
    EXPECT_EQ(HexTextByteCount("  1B-1C:26  "), 3);

    QByteArray stopsAtCount(4, '\0');
    // A count of 2 stops after two bytes, which are written from offset 1.
    EXPECT_TRUE(HexTextToBytes("01 02 03", 2, stopsAtCount, 1));
    EXPECT_EQ(stopsAtCount, QByteArray("\x00\x01\x02\x00", 4));

    QByteArray shortGroup(2, 'x');
    EXPECT_TRUE(HexTextToBytes("7F 1", 2, shortGroup, 0));
    EXPECT_EQ(shortGroup, QByteArray("\x7F" "x", 2)) << "a one-character group leaves its byte";
    QByteArray misaligned(2, '\0');
    // The text is read in two-character groups, so "A 7F" begins with "A ", which is not hex.
    EXPECT_FALSE(HexTextToBytes("A 7F", 2, misaligned, 0)) << "the group \"A \" is not hex";
    QByteArray badDigits(3, '\0');
    EXPECT_FALSE(HexTextToBytes("01 ZZ 03", 3, badDigits, 0));
    EXPECT_EQ(badDigits, QByteArray("\x01\x00\x00", 3)) << "bytes before the bad group are written";
    QByteArray signOrBlank(2, '\0');
    EXPECT_FALSE(HexTextToBytes("+1", 1, signOrBlank, 0));

    QByteArray small(2, '\0');
    // The buffer holds two bytes, so the call fails after writing the two that fit. A negative
    // offset fails as well.
    EXPECT_FALSE(HexTextToBytes("01 02 03", 3, small, 0)) << "never writes past the buffer";
    EXPECT_EQ(small, QByteArray("\x01\x02", 2));
    EXPECT_FALSE(HexTextToBytes("01", 1, small, -1));
}

TEST(SmallRoutines, ByteRenderingsStayInsideTheArray)
{
    const QByteArray bytes("\x1B\x1C\x26", 3);
    // Each byte renders as a blank and two upper-case digits. The third argument is an end index
    // that is clamped to the array, so a start equal to the end gives nothing.
    EXPECT_EQ(BytesRangeToHex(bytes, 0, 2), " 1B 1C");
    EXPECT_EQ(BytesRangeToHex(bytes, 2, 2), "");
    EXPECT_EQ(BytesRangeToHex(bytes, 1, 99), " 1C 26");
    EXPECT_EQ(BytesRangeToHex(QByteArray("\xAB", 1), 0, 1), " AB");
    // Here the third argument is a count, and the range is clipped to the array: -5 with count 6
    // ends before index 1, so only "A" remains. Zero bytes are skipped.
    EXPECT_EQ(BytesToTextSkipZero(QByteArray("A\0B\0", 4), 0, 4), "AB");
    EXPECT_EQ(BytesToTextSkipZero(QByteArray("ABC"), 1, 10), "BC");
    EXPECT_EQ(BytesToTextSkipZero(QByteArray("ABC"), -5, 6), "A");
}

TEST(SmallRoutines, CommaListsMatchWholeNamesOnly)
{
    // A name matches only when it is framed by commas, so "A" is found as ",A," but not inside
    // ",AB," or in an unframed "A".
    EXPECT_TRUE(IsInCommaList("A", ",AB,A,"));
    EXPECT_FALSE(IsInCommaList("A", ",AB,"));
    EXPECT_FALSE(IsInCommaList("A", "A"));
    EXPECT_FALSE(IsInCommaList("Model-1", ",Model-10,"));
}

TEST(SmallRoutines, TextAndKeyHelpers)
{
    EXPECT_EQ(ReplaceFirst("{0} and {0}", "{0}", "x"), "x and {0}");
    // With both flags true, every "a" of either case is replaced. With both false, only the one
    // exact-case "A" is.
    EXPECT_EQ(ReplaceTextEx("aAa", "a", "b", true, true), "bbb");
    EXPECT_EQ(ReplaceTextEx("aAa", "A", "b", false, false), "aba");
    EXPECT_TRUE(SameTextNoCase("Abc", "aBC"));
    EXPECT_EQ(BoolToText(true), "true");
    // Key code 8 is accepted, though it is neither a letter nor a digit.
    EXPECT_TRUE(IsAlnumKey(8));
    EXPECT_FALSE(IsAlnumKey(u'-'));
    EXPECT_TRUE(IsDigitKey(u'7'));
    EXPECT_FALSE(IsDigitKey(u'a'));
    char16_t key = u'q';
    UpcaseKey(key);
    EXPECT_EQ(key, u'Q');

    char16_t buffer[4];
    // A buffer of 4 holds three characters and the terminator. A null pointer converts to empty
    // text.
    CopyToPChar(buffer, 4, "abcdef");
    EXPECT_EQ(PCharToStr(buffer), "abc");
    EXPECT_EQ(PCharToStr(nullptr), "");
}
