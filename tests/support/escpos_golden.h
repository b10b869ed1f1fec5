#pragma once

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace korvel::test {

// Compares a document's bytes with its stored stream tests/data/escpos/<name>.bin:
//
//     EXPECT_TRUE(matchesEscPosGolden(bytes, "recibo_venta_80"));
//
// On a difference the failure shows the annotated dumps of both streams around the first differing
// command, and the actual stream and its dump are written to <build>/escpos_actual/ for a closer look
// (render the .bin with korvel_virtual_printer --render). With KORVEL_UPDATE_GOLDEN=1 in the environment the
// stored stream is (re)written instead and the check passes.
::testing::AssertionResult matchesEscPosGolden(const QByteArray& actual, const QString& name);

// The same against a stored stream at `goldenPath`; `actualDir` receives the actual stream on a difference.
::testing::AssertionResult matchesEscPosGoldenFile(const QByteArray& actual, const QString& goldenPath,
                                                   const QString& actualDir);

} // namespace korvel::test
