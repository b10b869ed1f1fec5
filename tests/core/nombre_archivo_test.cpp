/*
 * Runs two name cleaners over tables of UTF-8 text and expected results. One reduces a text to a
 * lower-case slug; the other keeps the typing and replaces only what a file name cannot hold.
 */
#include "app/core/utils/nombre_archivo.h"

#include <gtest/gtest.h>

namespace {

// Accented letters count as separators: in "Café Ñandú" the é, the blank and the Ñ form one run,
// and the last ú leaves a trailing underscore.
TEST(FormatFilename, KeepsOnlyLowerCaseLettersAndDigitsWithOneUnderscorePerRun) {
    const struct {
        const char* texto;
        const char* slug;
    } casos[] = {
        {"Café Ñandú", "caf_and_"},
        {"  Taquería La Esquina  ", "taquer_a_la_esquina"},
        {"ABC 123", "abc_123"},
        {"a   b", "a_b"},
        {"a__b", "a_b"},
        {"../etc/passwd", "_etc_passwd"},
        {"niño", "ni_o"},
        {"_x_", "_x_"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(korvel::core::formatFilename(QString::fromUtf8(c.texto)), QString::fromUtf8(c.slug)) << c.texto;
    }
}

// Leading dots go before the rest is judged, so "..\..\x" becomes "_.._x": inner dots stay.
TEST(NombreArchivoSeguro, ReplacesWhatAFileNameCannotHoldAndKeepsTheRestAsTyped) {
    const struct {
        const char* texto;
        const char* nombre;
    } casos[] = {
        {"Hamburguesas Doña Ñeli", "Hamburguesas Doña Ñeli"},
        {"../x", "_x"},
        {"..\\..\\x", "_.._x"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"tab\there\nnl", "tab_here_nl"},
        {"...oculto", "oculto"},
        {"Reporte_Tacos 2.0_20261219", "Reporte_Tacos 2.0_20261219"},
        {"", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(korvel::core::nombreArchivoSeguro(QString::fromUtf8(c.texto)), QString::fromUtf8(c.nombre))
            << c.texto;
    }
}

} // namespace
