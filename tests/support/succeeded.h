// Lets a test assert that a Result holds its value and, when it does not, print the error.
#pragma once

#include "workspace/result.h"

#include <gtest/gtest.h>

template <typename T>
::testing::AssertionResult Succeeded(const Result<T>& result)
{
    if (result)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Error_Line(result.error()).toStdString();
}
