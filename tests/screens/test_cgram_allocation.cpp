// The CGRAM allocation on tables of screen sequences: every screen gets its glyphs, a glyph
// on consecutive screens keeps its slot, and the glyphs written stepping through the screens
// are the fewest any assignment of slots gives (found by trying every one for small cases).
#include <QtTest>
#include <functional>
#include <random>

#include "CgramAllocation.h"

using Screens = std::vector<std::vector<int>>;
Q_DECLARE_METATYPE(Screens)

namespace {

std::vector<int> Order(int n, bool reverse = false) {
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = reverse ? n - 1 - i : i;
    return order;
}

int Sum(const std::vector<int>& values) {
    int sum = 0;
    for (int v : values) sum += v;
    return sum;
}

int Reloading(const Screens& screens) {
    int sum = 0;
    for (const auto& s : screens) sum += static_cast<int>(s.size());
    return sum;
}

// Empty when the allocation gives each screen exactly its glyphs in distinct slotCount, and a
// glyph on two screens in a row the same slot; otherwise what is wrong.
QString Invalid(const Screens& screens, const core::CgramAllocation& a, int slotCount) {
    if (a.glyphInSlot.size() != screens.size()) return "wrong number of screens";
    for (std::size_t t = 0; t < screens.size(); ++t) {
        if (static_cast<int>(a.glyphInSlot[t].size()) != slotCount)
            return QString("screen %1: slots").arg(t);
        std::vector<int> held;
        for (int g : a.glyphInSlot[t])
            if (g >= 0) held.push_back(g);
        std::vector<int> wanted = screens[t];
        std::sort(held.begin(), held.end());
        std::sort(wanted.begin(), wanted.end());
        if (held != wanted) return QString("screen %1 holds other glyphs").arg(t);
        if (t == 0) continue;
        for (int slot = 0; slot < slotCount; ++slot) {
            const int g = a.glyphInSlot[t - 1][slot];
            const auto& now = screens[t];
            if (g >= 0 && std::find(now.begin(), now.end(), g) != now.end() &&
                a.glyphInSlot[t][slot] != g)
                return QString("glyph %1 moved from slot %2 on screen %3").arg(g).arg(slot).arg(t);
        }
    }
    return {};
}

// The fewest glyphs written stepping through the screens in order from power-up, over every
// assignment that keeps a glyph's slot from one screen to the next.
int BestByTryingAll(const Screens& screens, int slotCount) {
    int best = INT_MAX;
    std::vector<int> held(slotCount, -1);
    std::vector<int> previous(slotCount, -1);
    std::function<void(std::size_t, std::size_t, std::vector<int>&, int)> place;
    place = [&](std::size_t t, std::size_t i, std::vector<int>& chosen, int cost) {
        if (cost >= best) return;
        if (t == screens.size()) {
            best = cost;
            return;
        }
        if (i == screens[t].size()) {
            std::vector<int> savedHeld = held, savedPrevious = previous;
            int written = 0;
            for (int s = 0; s < slotCount; ++s)
                if (chosen[s] >= 0 && held[s] != chosen[s]) held[s] = chosen[s], ++written;
            previous = chosen;
            std::vector<int> next(slotCount, -1);
            place(t + 1, 0, next, cost + written);
            held = savedHeld, previous = savedPrevious;
            return;
        }
        const int g = screens[t][i];
        const auto kept = std::find(previous.begin(), previous.end(), g);
        for (int s = 0; s < slotCount; ++s) {
            if (chosen[s] >= 0) continue;
            if (kept != previous.end() && s != kept - previous.begin()) continue;
            chosen[s] = g;
            place(t, i + 1, chosen, cost);
            chosen[s] = -1;
        }
    };
    std::vector<int> first(slotCount, -1);
    place(0, 0, first, 0);
    return best;
}

Screens RandomScreens(std::mt19937& random, int count, int glyphs, int slotCount) {
    Screens screens(count);
    for (auto& screen : screens) {
        const int size = std::uniform_int_distribution<int>(0, slotCount)(random);
        while (static_cast<int>(screen.size()) < size) {
            const int g = std::uniform_int_distribution<int>(0, glyphs - 1)(random);
            if (std::find(screen.begin(), screen.end(), g) == screen.end()) screen.push_back(g);
        }
    }
    return screens;
}

QString Describe(const Screens& screens) {
    QStringList parts;
    for (const auto& s : screens) {
        QStringList glyphs;
        for (int g : s) glyphs << QString::number(g);
        parts << "{" + glyphs.join(',') + "}";
    }
    return parts.join(' ');
}

}  // namespace

class TestCgramAllocation : public QObject {
    Q_OBJECT

private slots:
    // Glyphs written stepping through in file order from power-up.
    void sequences_data() {
        QTest::addColumn<Screens>("screens");
        QTest::addColumn<int>("slotCount");
        QTest::addColumn<int>("written");
        QTest::newRow("no screens") << Screens{} << 8 << 0;
        QTest::newRow("screens without glyphs") << Screens{{}, {}} << 8 << 0;
        QTest::newRow("one screen") << Screens{{0, 1, 2}} << 8 << 3;
        QTest::newRow("the same glyphs throughout") << Screens{{0, 1}, {1, 0}, {0, 1}} << 8 << 2;
        QTest::newRow("few glyphs in all: each written once")
            << Screens{{0, 1}, {2}, {0, 3}, {1, 2}} << 8 << 4;
        QTest::newRow("a full screen between evicts") << Screens{{0}, {1, 2}, {0}} << 2 << 4;
        QTest::newRow("a glyph comes back over a screen that leaves a slot free")
            << Screens{{0, 1}, {1}, {0, 1}} << 2 << 2;
        QTest::newRow("two returns kept, the third has no free slot")
            << Screens{{0, 1}, {2, 3}, {0, 2}, {1, 3}} << 3 << 5;
        QTest::newRow("4 slotCount, 8 glyphs each on one screen")
            << Screens{{0, 1, 2, 3}, {4, 5, 6, 7}} << 4 << 8;
        QTest::newRow("nine glyphs over two screens of eight")
            << Screens{{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 8}, {7, 8}} << 8 << 10;
    }
    void sequences() {
        QFETCH(Screens, screens);
        QFETCH(int, slotCount);
        QFETCH(int, written);
        const core::CgramAllocation a = core::AllocateCgram(screens, slotCount);
        QCOMPARE(Invalid(screens, a, slotCount), QString());
        const int n = static_cast<int>(screens.size());
        QCOMPARE(Sum(core::CgramWrites(a, Order(n))), written);
        QCOMPARE(Sum(core::CgramWrites(a, Order(n, true))), written);
        QCOMPARE(BestByTryingAll(screens, slotCount), written);
    }

    void writesPerScreenFollowTheSlots() {
        const Screens screens{{0, 1}, {1, 2}, {0, 2}};
        const core::CgramAllocation a = core::AllocateCgram(screens, 2);
        // 0 and 1 at power-up; 2 replaces 0; 0 replaces 1 (2 stays in its slot).
        QCOMPARE(core::CgramWrites(a, {0, 1, 2}), (std::vector<int>{2, 1, 1}));
        // Any order works: showing a screen again writes nothing; screen 0 after screen 2
        // finds both of its slots holding the other glyph.
        QCOMPARE(core::CgramWrites(a, {2, 2, 0, 0}), (std::vector<int>{2, 0, 2, 0}));
    }

    // Random small sequences against every assignment: the allocation is valid, equal to
    // the best in file order, the same from the last back to the first, and never above
    // reloading every screen's glyphs.
    void smallSequencesMatchTheBestOfEveryAssignment() {
        std::mt19937 random(2026);
        for (int round = 0; round < 400; ++round) {
            const int slotCount = 2 + round % 3;
            const int count = slotCount == 4 ? 3 + round % 2 : 3 + round % 4;
            const Screens screens =
                RandomScreens(random, count, slotCount + 1 + round % 4, slotCount);
            const core::CgramAllocation a = core::AllocateCgram(screens, slotCount);
            const QString what = Describe(screens) + QString(" in %1 slots").arg(slotCount);
            QVERIFY2(Invalid(screens, a, slotCount).isEmpty(), qPrintable(what));
            const int forward = Sum(core::CgramWrites(a, Order(count)));
            QVERIFY2(forward == BestByTryingAll(screens, slotCount), qPrintable(what));
            QVERIFY2(Sum(core::CgramWrites(a, Order(count, true))) == forward, qPrintable(what));
            QVERIFY2(forward <= Reloading(screens), qPrintable(what));
        }
    }

    // Longer sequences, too long to try every assignment: valid, and never above reloading.
    void longSequencesStayValid() {
        std::mt19937 random(7);
        for (int round = 0; round < 50; ++round) {
            const int slotCount = round % 2 ? 8 : 4;
            const Screens screens = RandomScreens(random, 60, 30, slotCount);
            const core::CgramAllocation a = core::AllocateCgram(screens, slotCount);
            QVERIFY(Invalid(screens, a, slotCount).isEmpty());
            const int forward = Sum(core::CgramWrites(a, Order(60)));
            QVERIFY(forward <= Reloading(screens));
            QCOMPARE(Sum(core::CgramWrites(a, Order(60, true))), forward);
        }
    }
};

QTEST_APPLESS_MAIN(TestCgramAllocation)
#include "test_cgram_allocation.moc"
