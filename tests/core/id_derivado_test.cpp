/*
 * Checks two ways of making ids: nuevoId gives a new random one per call, and idDerivado computes
 * one from a list of texts, so equal lists give equal ids.
 */
#include "app/core/utils/id_derivado.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QUuid>

using korvel::core::idDerivado;
using korvel::core::nuevoId;

TEST(IdDerivadoTest, FreshIdsAreRandomVersionFour) {
    QSet<QString> vistos;
    for (int i = 0; i < 200; ++i) {
        const QString id = nuevoId();
        const QUuid uuid(id);
        ASSERT_FALSE(uuid.isNull()) << id.toStdString();
        EXPECT_EQ(uuid.version(), QUuid::Random);
        EXPECT_EQ(id, id.toLower());
        EXPECT_FALSE(id.contains(u'{'));
        vistos.insert(id);
    }
    EXPECT_EQ(vistos.size(), 200);
}

TEST(IdDerivadoTest, SamePartsSameIdAnyBoundaryShiftDiffers) {
    const QString a = idDerivado({"venta-1", "2025-03-01T18:00:00.000Z", "150.00", "reembolso"});
    EXPECT_EQ(a, idDerivado({"venta-1", "2025-03-01T18:00:00.000Z", "150.00", "reembolso"}));
    EXPECT_EQ(QUuid(a).version(), QUuid::Sha1);
    // The pairs "ab","c" and "a","bc" join to the same text, and so do "a;","c" and "a",";c" even
    // with a semicolon between the parts. An empty list must also differ from a list holding one
    // empty text.
    const std::vector<QStringList> distintos{
        {"venta-1", "2025-03-01T18:00:00.000Z", "150.00", "ajuste"},
        {"venta-1", "2025-03-01T18:05:00.000Z", "150.00", "reembolso"},
        {"ab", "c"},
        {"a", "bc"},
        {"a;", "c"},
        {"a", ";c"},
        {},
        {""},
    };
    QSet<QString> ids{a};
    for (const auto& partes : distintos) {
        ids.insert(idDerivado(partes));
    }
    // The set already holds a, so eight lists give nine ids unless two of them collide.
    EXPECT_EQ(ids.size(), static_cast<int>(distintos.size()) + 1);
}
