#include "base/LargePages.h"

#include <QString>
#include <QStringList>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// Whether the system lets a program ask for large pages at all ("always [madvise] never").
bool SystemOffersLargePages()
{
    std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    std::getline(f, line);
    return !line.empty() && line.find("[never]") == std::string::npos;
}

// The heap's memory on large pages, in kB, as the kernel reports it.
long long HeapOnLargePagesKb()
{
    std::ifstream f("/proc/self/smaps");
    std::string line;
    bool inHeap = false;
    long long kb = 0;
    while (std::getline(f, line)) {
        const std::string first = line.substr(0, line.find(' '));
        if (first.find('-') != std::string::npos && first.back() != ':') {
            inHeap = line.find("[heap]") != std::string::npos;
            continue;
        }
        if (inHeap && first == "AnonHugePages:")
            kb += std::stoll(line.substr(first.size()));
    }
    return kb;
}

QString LineText(qsizetype i)
{
    return QStringLiteral("%1,品目%2号,ヒンモク,分類%3,個,規格,%4").arg(i).arg(i).arg(i % 200).arg(i * 7);
}

} // namespace

TEST(LargePages, LinesKeepTheirTextWhileTheHeapIsMovedOntoLargePages)
{
    // Many small blocks, as a big master leaves them: tens of MiB of heap.
    constexpr qsizetype Count = 300'000;
    QStringList lines;
    lines.reserve(Count);
    for (qsizetype i = 0; i < Count; ++i)
        lines << LineText(i);

    const int before = WaitForLargePages().passes;
    KeepHeapOnLargePages();
    // The program goes on reading and writing its lines while the pages move under them.
    for (qsizetype i = 0; i < Count; i += 3)
        lines[i][0] = u'#';
    const LargePagesPass pass = WaitForLargePages();
    // Read before anything new is made on the heap (made after the pass, it is on large pages).
    const long long largeKb = HeapOnLargePagesKb();
    EXPECT_GT(pass.passes, before);

    for (qsizetype i = 0; i < Count; ++i) {
        QString expected = LineText(i);
        if (i % 3 == 0)
            expected[0] = u'#';
        ASSERT_EQ(lines[i], expected) << "line " << i;
    }

    if (!SystemOffersLargePages())
        GTEST_SKIP() << "the system keeps large pages off: the heap stays as it was";
    ASSERT_TRUE(pass.advised);
    EXPECT_GE(pass.heapBytes, 8ll << 20);
    EXPECT_LE(pass.askedBytes, pass.heapBytes);
    EXPECT_EQ(pass.askedBytes % (2ll << 20), 0);
    if (pass.collapsed) {
        // The lines were on small pages when the pass began: most of what it asked for is large now.
        EXPECT_GE(largeKb * 1024, pass.askedBytes / 2) << "the pages asked for are not the heap's";
    }
}

TEST(LargePages, CallsWhileAPassRunsAskForOneMorePassOnly)
{
    const int before = WaitForLargePages().passes;
    for (int i = 0; i < 20; ++i)
        KeepHeapOnLargePages();
    const int after = WaitForLargePages().passes;
    EXPECT_GE(after - before, 1);
    EXPECT_LE(after - before, 2);

    // Once finished, the next call runs a pass of its own.
    KeepHeapOnLargePages();
    EXPECT_EQ(WaitForLargePages().passes, after + 1);
}
