// The analytics file: one JSON object a line, in the order time, service, name, parameters, and a
// file that cannot be written named once in the dev log, the game going on without it.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/DevLog.h"
#include "game/services/AnalyticsFile.h"
#include "tests/engine/io/TempDir.h"
#include "tests/game/services/AnalyticsFileReader.h"
#include "tests/support/Fixture.h"

namespace {

using AnalyticsFileTest = dl::test::Fixture;

TEST_F(AnalyticsFileTest, AppendsOneLinePerEventWithItsFieldsInReadingOrder) {
    dl::test::TempDir dir;
    {
        AnalyticsFile earlier(dir / "a.jsonl");
        earlier.Write("stats", "Start", {});
    }
    AnalyticsFile file(dir / "a.jsonl");
    file.Write("stats", "Level", {{"enter", "3"}});
    EXPECT_EQ(dl::test::AnalyticsEvents(dir / "a.jsonl"),
              (std::vector<std::string>{"stats Start", "stats Level enter=3"}))
        << "a later run appends";
    std::ifstream in(dir / "a.jsonl");
    std::string line;
    std::getline(in, line);
    ASSERT_EQ(line.rfind("{\"time\":\"", 0), 0u) << line;
    EXPECT_NE(line.find("Z\",\"service\":\"stats\",\"name\":\"Start\",\"parameters\":{}}"), std::string::npos)
        << line;
}

TEST_F(AnalyticsFileTest, AFileThatCannotBeWrittenIsNamedOnceAndTheEventsAreDropped) {
    dl::test::TempDir dir;
    const auto path = dir / "no-such-folder" / "a.jsonl";
    AnalyticsFile file(path);
    file.Write("stats", "Start", {});
    file.Write("stats", "Level", {{"enter", "1"}});
    int named = 0;
    for (const eng::LogLine& l : eng::DevLog::Recent())
        if (l.level == eng::LogLevel::Error && l.text.find(path.string()) != std::string::npos) ++named;
    EXPECT_EQ(named, 1);
}

}  // namespace
