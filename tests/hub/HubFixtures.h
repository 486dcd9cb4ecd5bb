/*
 * Parses hub test data into a Value, from a file in the hub data directory or from literal text. A
 * failed parse is a non-fatal test failure, so the caller still gets a table.
 */
#pragma once
// Fixture tables of the hub tests (tests/data/hub).

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "host/base/Value.h"
#include "testkit/TestKit.h"

namespace vek::hubtest {

inline Value fixture(const std::string& name) {
    std::ifstream in(testkit::dataPath("hub/" + name));
    std::stringstream text;
    text << in.rdbuf();
    Value table;
    EXPECT_TRUE(Value::parse(text.str(), table)) << name;
    return table;
}

inline Value json(std::string_view text) {
    Value v;
    EXPECT_TRUE(Value::parse(text, v)) << text;
    return v;
}

}  // namespace vek::hubtest
