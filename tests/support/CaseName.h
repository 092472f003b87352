#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each row of a table of cases after its Name field.
template <typename T> std::string CaseName(const ::testing::TestParamInfo<T>& info) {
    return info.param.Name;
}
