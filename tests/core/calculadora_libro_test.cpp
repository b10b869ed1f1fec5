// The ledger calculator's arithmetic: the evaluator alone over a table of expressions, then the key-state
// machine over a table of key sequences (what the expression and the preview become, and what applying hands
// back).

#include "app/core/utils/calculadora_libro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace korvel::core {
namespace {

const QString kPor = QString(QChar(0x00D7));
const QString kEntre = QString(QChar(0x00F7));
const QString kBorrar = QString(QChar(0x232B));

// Expressions in the form the keys write them, with "x" standing for "×" and "/" for "÷" for reading ease.
QString deTeclas(const char* texto) {
    QString s = QString::fromUtf8(texto);
    s.replace(u'x', kPor.at(0));
    s.replace(u'/', kEntre.at(0));
    return s;
}

TEST(CalculadoraLibroTest, EvaluatesWithPrecedenceAndGrouping) {
    const struct {
        const char* expresion;
        double valor;
    } casos[] = {{"", 0},
                 {"2+3x4", 14},
                 {"10/4", 2.5},
                 {"-5+2", -3},
                 {"5*-2", -10},
                 {"5x-2", -10},
                 {"5--2", 7},
                 {"2-3x4", -10},
                 {"8/2/2", 2},
                 {"10-4-3", 3},
                 {"(2+3)x4", 20},
                 {"2x(3+4)", 14},
                 {"((1+2)x(3+4))", 21},
                 {"-(2+3)", -5},
                 {"(-2)x3", -6},
                 {"100/(4-2)", 50},
                 {"5.", 5},
                 {".5", 0.5},
                 {"10.50+0.01", 10.51},
                 {"0150", 150},
                 {"0.1+0.2", 0.1 + 0.2}};
    for (const auto& c : casos) {
        const std::optional<double> valor = evaluarExpresionCalculadora(deTeclas(c.expresion));
        ASSERT_TRUE(valor.has_value()) << c.expresion;
        EXPECT_DOUBLE_EQ(*valor, c.valor) << c.expresion;
    }
}

TEST(CalculadoraLibroTest, MalformedExpressionsHaveNoValue) {
    for (const char* expresion :
         {"+5",   "x5", "/5",     "5+",   "5x",   "5x+2", "1.2.3", ".",   "-",   "--5",  "5---2", "(2+3",
          "2+3)", "()", "(2)(3)", "2(3)", "(2)3", ")(",   "5 + 2", "abc", "(-)", "5x()", "(((1)"}) {
        EXPECT_FALSE(evaluarExpresionCalculadora(deTeclas(expresion)).has_value()) << expresion;
    }
    // Nesting far deeper than anyone types is refused rather than followed.
    EXPECT_FALSE(evaluarExpresionCalculadora(QString(200, u'(') + u'1' + QString(200, u')')).has_value());
    EXPECT_EQ(evaluarExpresionCalculadora(QString(20, u'(') + u'1' + QString(20, u')')), 1.0);
}

TEST(CalculadoraLibroTest, DivisionByZeroIsNotFinite) {
    EXPECT_TRUE(std::isinf(*evaluarExpresionCalculadora(deTeclas("7/0"))));
    EXPECT_TRUE(std::isnan(*evaluarExpresionCalculadora(deTeclas("0/0"))));
}

// Keys written one character each: "x" is "×", "/" is "÷", "<" is "⌫"; everything else is itself.
EstadoCalculadora teclear(EstadoCalculadora estado, const char* teclas) {
    for (const char* p = teclas; *p != '\0'; ++p) {
        switch (*p) {
        case 'x':
            estado.pulsar(kPor);
            break;
        case '/':
            estado.pulsar(kEntre);
            break;
        case '<':
            estado.pulsar(kBorrar);
            break;
        default:
            estado.pulsar(QString(QChar::fromLatin1(*p)));
        }
    }
    return estado;
}

TEST(CalculadoraLibroTest, KeySequences) {
    const struct {
        std::optional<double> inicial;
        const char* teclas;
        const char* expresion;
        const char* preview;
        double aplicado;
    } casos[] = {
        // starting values
        {150, "", "150", "150", 150},
        {12.5, "", "12.50", "12.50", 12.5},
        {0, "", "", "0", 0},
        {-20, "", "", "0", 0},
        {std::nullopt, "", "", "0", 0},
        // previews as keys go in
        {std::nullopt, "2+3x4", "2+3x4", "14", 14},
        {std::nullopt, "10/4", "10/4", "2.50", 2.5},
        {std::nullopt, "1/3", "1/3", "0.33", 0.33},
        {std::nullopt, "10.50+0.01", "10.50+0.01", "10.51", 10.51},
        // operator replacement and the leading minus
        {std::nullopt, "5+x", "5x", "5", 5},
        {std::nullopt, "+x/", "", "0", 0},
        {std::nullopt, "-5+2", "-5+2", "-3", 0},
        {std::nullopt, "-", "-", "0", 0},
        // "=" turns the expression into the preview unless it is an error
        {std::nullopt, "2+3=", "5", "5", 5},
        {std::nullopt, "1/0=", "1/0", "Error", 0},
        {std::nullopt, "5+=", "5", "5", 5},
        {std::nullopt, "10/4=+1", "2.50+1", "3.50", 3.5},
        // malformed input keeps the last good preview
        {std::nullopt, "5x", "5x", "5", 5},
        {std::nullopt, "1.2.3", "1.2.3", "1.20", 1.2},
        // grouping counts; an unbalanced group keeps the last preview
        {std::nullopt, "(2+3)x4", "(2+3)x4", "20", 20},
        {std::nullopt, "5+(2+3", "5+(2+3", "5", 5},
        {std::nullopt, "(2+3)x(4", "(2+3)x(4", "5", 5},
        {std::nullopt, "(-2)x3", "(-2)x3", "-6", 0},
        // clearing and backspace
        {150, "C", "", "0", 0},
        {std::nullopt, "12<<", "", "0", 0},
        {std::nullopt, "12+3<", "12+", "15", 15},
        {std::nullopt, "<<", "", "0", 0},
        {std::nullopt, "7/0<5", "7/5", "1.40", 1.4},
        // a number written as 5. or .5
        {std::nullopt, "5.", "5.", "5", 5},
        {std::nullopt, ".5", ".5", "0.50", 0.5},
    };
    for (const auto& c : casos) {
        EstadoCalculadora estado = teclear(EstadoCalculadora(c.inicial), c.teclas);
        EXPECT_EQ(estado.expresion(), deTeclas(c.expresion)) << c.teclas;
        EXPECT_EQ(estado.preview(), QString::fromLatin1(c.preview)) << c.teclas;
        EXPECT_DOUBLE_EQ(estado.aplicar(), c.aplicado) << c.teclas;
    }
}

TEST(CalculadoraLibroTest, ApplyingAnErrorOrANegativeGivesZero) {
    EstadoCalculadora error = teclear(EstadoCalculadora(), "7/0");
    EXPECT_EQ(error.preview(), "Error");
    EXPECT_EQ(error.aplicar(), 0.0);
    EstadoCalculadora negativo = teclear(EstadoCalculadora(), "2-5");
    EXPECT_EQ(negativo.preview(), "-3");
    EXPECT_EQ(negativo.aplicar(), 0.0);
    // A result that rounds to a negative zero shows and hands back a plain zero.
    EstadoCalculadora ceroNegativo = teclear(EstadoCalculadora(), "0-0.001");
    EXPECT_EQ(ceroNegativo.preview(), "0.00");
    EXPECT_FALSE(std::signbit(ceroNegativo.aplicar()));
}

TEST(CalculadoraLibroTest, UnknownKeysAreIgnored) {
    EstadoCalculadora estado = teclear(EstadoCalculadora(), "12");
    estado.pulsar(QStringLiteral("a"));
    estado.pulsar(QStringLiteral("12"));
    estado.pulsar(QString());
    EXPECT_EQ(estado.expresion(), "12");
}

} // namespace
} // namespace korvel::core
