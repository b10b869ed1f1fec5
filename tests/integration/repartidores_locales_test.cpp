// The own delivery drivers over real HTTP against the stand-in: adding without regard to case, bringing a
// removed driver back under its id, renaming and removing, and names the backend's pattern would read as
// wildcards.

#include "app/data/datasources/remote/repartidores_locales_remote_data_source.h"
#include "tests/integration/session_state_fixture.h"

namespace korvel::test {
namespace {

using namespace Qt::StringLiterals;

// Gives each test a new owner profile and a business of theirs, with a data source whose requests
// carry that owner's id as "sub". The profile is created first because the business takes its
// owner's id.
class RepartidoresLocalesTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        duenio = nuevoId();
        crearPerfil(duenio, {{"display_name", "Dueña"}, {"rol", "admin"}});
        negocio = crearNegocio(u"Envíos de Prueba"_s, duenio);
        remoto =
            std::make_shared<data::RepartidoresLocalesRemoteDataSource>(backendCon({{"sub", duenio.toStdString()}}));
    }

    // Keeps the order the data source returns, so a comparison with a QStringList checks the
    // sorting as well as the names.
    QStringList nombres() {
        QStringList n;
        for (const auto& r : remoto->getRepartidores(negocio)) {
            n << r.nombre;
        }
        return n;
    }

    QString duenio;
    QString negocio;
    std::shared_ptr<data::RepartidoresLocalesRemoteDataSource> remoto;
};

TEST_F(RepartidoresLocalesTest, AddsOncePerNameAndBringsARemovedDriverBack) {
    // The blanks around the name are typed on purpose: it must come back trimmed, as "Ana".
    const auto ana = remoto->crearRepartidor(negocio, u"  Ana  "_s);
    EXPECT_EQ(ana.nombre, u"Ana"_s);
    EXPECT_FALSE(ana.id.isEmpty());
    const auto otra = remoto->crearRepartidor(negocio, u"ANA"_s);
    EXPECT_EQ(otra.id, ana.id) << "the same name in other case is the same driver";
    EXPECT_EQ(otra.nombre, u"ANA"_s) << "written the new way";
    remoto->crearRepartidor(negocio, u"beto"_s);
    EXPECT_EQ(nombres(), QStringList({u"ANA"_s, u"beto"_s}));
    remoto->eliminarRepartidor(ana.id);
    EXPECT_EQ(nombres(), QStringList({u"beto"_s}));
    const auto vuelta = remoto->crearRepartidor(negocio, u"Ana"_s);
    EXPECT_EQ(vuelta.id, ana.id) << "a removed driver comes back under its old id";
    EXPECT_TRUE(vuelta.activo);
    remoto->actualizarRepartidor(vuelta.id, u"  Ana María "_s);
    EXPECT_EQ(nombres(), QStringList({u"Ana María"_s, u"beto"_s}));
}

TEST_F(RepartidoresLocalesTest, WildcardCharactersNeverTakeOverAnotherDriver) {
    const auto ana = remoto->crearRepartidor(negocio, u"Ana"_s);
    const auto luis = remoto->crearRepartidor(negocio, u"Luis_2"_s);
    // Read as patterns, these would match a stored name: "_na" and "A%" fit "Ana", "Luis%" fits
    // "Luis_2", and the last, which is Luis\_2 once C++ has read it, would match "Luis_2" through
    // its escape.
    for (const QString& hostil : {u"%"_s, u"A%"_s, u"_na"_s, u"Luis%"_s, u"*"_s, u"An*"_s, u"\\"_s, u"Luis\\_2"_s}) {
        const auto r = remoto->crearRepartidor(negocio, hostil);
        EXPECT_NE(r.id, ana.id) << hostil.toStdString();
        EXPECT_NE(r.id, luis.id) << hostil.toStdString();
        EXPECT_EQ(r.nombre, hostil) << hostil.toStdString();
    }
    const auto lista = remoto->getRepartidores(negocio);
    // Ana, Luis_2 and the eight names of the loop make 10; a name taken for an existing driver
    // would leave fewer rows.
    EXPECT_EQ(lista.size(), 10u);
    for (const auto& r : lista) {
        // A match also rewrites the stored spelling, so both original names are checked along with
        // their ids.
        if (r.id == ana.id) {
            EXPECT_EQ(r.nombre, u"Ana"_s);
        }
        if (r.id == luis.id) {
            EXPECT_EQ(r.nombre, u"Luis_2"_s);
        }
    }
    EXPECT_EQ(remoto->crearRepartidor(negocio, u"luis_2"_s).id, luis.id) << "an underscore still matches itself";
}

} // namespace
} // namespace korvel::test
