/*
 * Builds one fresh business per test and the objects an accounts screen needs around it. SetUp
 * creates the business, three group ids, a preferences file in a temporary folder and a visible
 * window; the test then calls the helpers it wants. sembrarGrupos writes rows straight into the
 * database and crearLibro reads them back through the HTTP client, so seeding has to come first
 * for the groups to be in that load. crearCatalogo depends on neither. TearDown drops the ledger
 * objects before the base class finishes.
 */
#pragma once

// The accounts screen's tests: a business of the stand-in with three groups (balances 1,250.10, 0.01 and 0), a
// ledger loaded from it over real HTTP (optionally through a fault proxy), a small catalogue held in memory and a
// window to open everything over.

#include "app/core/theme/app_fonts.h"
#include "app/data/datasources/local/erp_local_data_source.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/repositories/erp/erp_repository_impl.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/widgets/snack_bar.h"
#include "localplatform/server/pg_connection.h"
#include "tests/data/local_store_fixture.h"
#include "tests/support/catalogo_en_memoria.h"
#include "tests/support/clics_consola.h"
#include "tests/support/event_wait.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <chrono>

namespace korvel::test {

class GruposFixture : public LocalStoreTest {
protected:
    void SetUp() override {
        LocalStoreTest::SetUp();
        core::AppFonts::apply(*qApp);
        negocio = createTestBusiness(QStringLiteral("Cuentas Consola"));
        // sembrarGrupos uses ids[0] for Cocina, ids[1] for Barra and ids[2] for Postres. Fresh
        // UUIDs keep the rows of one test apart from those of another in the same table.
        for (int i = 0; i < 3; ++i) {
            ids << QUuid::createUuid().toString(QUuid::WithoutBraces);
        }
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        ventana.resize(1000, 800);
        ventana.show();
    }
    void TearDown() override {
        // Deletes at once, not with deleteLater: the bar has to leave the window's children, or
        // findChild would return the same one again and the loop would not end.
        while (auto* s = ventana.findChild<ui::SnackBar*>()) {
            delete s;
        }
        // The repository's local data source was built on store(), so the fixture lets go of
        // provider and repository before the base class tears down.
        erp.reset();
        repo.reset();
        LocalStoreTest::TearDown();
    }
    static localplatform::PgConnection pg() {
        return localplatform::PgConnection(localPlatform().databaseUrl.toStdString());
    }
    static std::string s(const QString& t) { return t.toStdString(); }

    // The three groups: Cocina (lower-case colour, a partial filter), Barra (no filter), Postres.
    void sembrarGrupos() {
        // $4 is the business id, shared by the three rows. Cocina's filter uses the ids of
        // crearCatalogo: category c-tac plus p1 and p2, while p3 belongs to c-tac without being
        // listed itself.
        pg().exec("insert into grupos_negocio (id_grupo, id_negocio, nombre, color, icono, balance, orden, "
                  "filtro_catalogo) values ($1, $4, 'Cocina', '#ef4444', 'utensils', 1250.10, 1, "
                  "'{\"todo_el_catalogo\": false, \"categorias\": [\"c-tac\"], \"productos\": [\"p1\", \"p2\"]}'), "
                  "($2, $4, 'Barra', '#3B82F6', 'glass-water', 0.01, 2, null), "
                  "($3, $4, 'Postres', '#10B981', null, 0, 3, null)",
                  {s(ids[0]), s(ids[1]), s(ids[2]), s(negocio.id)});
    }
    void crearLibro(const std::string& url = localPlatform().supabaseUrl.toStdString()) {
        auto remoto =
            std::make_shared<data::ErpRemoteDataSource>(backendClientFor(url, negocio.token, std::chrono::seconds(3)));
        repo = std::make_shared<data::ErpRepositoryImpl>(remoto, std::make_shared<data::ErpLocalDataSource>(store()));
        erp = std::make_shared<ui::ErpProvider>(repo);
        // The wait asks only that the load has ended, not that it succeeded, so a url that leads
        // to failures can still get past it. A timeout here ends this helper, not the test that
        // called it.
        auto carga = erp->cargarDatos(negocio.id, true);
        ASSERT_TRUE(waitUntil([&] { return carga.isFinished(); }, std::chrono::seconds(15)));
    }
    static domain::Categoria categoria(const char* id, const char* nombre) {
        domain::Categoria c;
        c.idCategoria = QString::fromUtf8(id);
        c.nombre = QString::fromUtf8(nombre);
        return c;
    }
    static domain::Producto producto(const char* id, const char* nombre, const char* idCategoria) {
        domain::Producto p;
        p.id = QString::fromUtf8(id);
        p.nombre = QString::fromUtf8(nombre);
        if (idCategoria != nullptr) {
            p.idCategoria = QString::fromUtf8(idCategoria);
        }
        return p;
    }
    // Tacos (p1, p2, p3), Bebidas (p4), Postres without products, and p5 without a category.
    void crearCatalogo(bool vacio = false) {
        std::vector<domain::Categoria> categorias;
        std::vector<domain::Producto> productos;
        if (!vacio) {
            categorias = {categoria("c-tac", "Tacos"), categoria("c-beb", "Bebidas"), categoria("c-pos", "Postres")};
            productos = {producto("p1", "Taco de pastor", "c-tac"), producto("p2", "Taco de suadero", "c-tac"),
                         producto("p3", "Gringa", "c-tac"), producto("p4", "Agua de horchata", "c-beb"),
                         producto("p5", "Propina", nullptr)};
        }
        catalogoRepo = std::make_shared<CatalogoEnMemoria>(categorias, productos);
        catalogo = std::make_shared<ui::CatalogoProvider>(catalogoRepo, prefs);
        auto f = catalogo->cargarCatalogo(negocio.id);
        ASSERT_TRUE(waitUntil([&] { return f.isFinished() && !catalogo->revalidando(); }));
    }
    static void esperarGuarda() { esperarGuardiaDialogo(); }
    static void clic(QWidget* w, QPoint punto = {}) { clicEn(w, punto); }
    template <typename T>
    T* abierto() {
        return visibleEn<T>(&ventana);
    }
    // The texts of the snack bars shown so far, oldest first.
    QStringList snacks() const {
        QStringList t;
        for (const auto* b : ventana.findChildren<ui::SnackBar*>()) {
            t << b->text();
        }
        return t;
    }
    std::string columna(const QString& id, const char* col) const {
        // A column name cannot be a bound parameter, so `col` is joined into the text and has to
        // be a literal column name. A missing row and an empty value both come back as an empty
        // string; the caller cannot tell them apart.
        const auto r =
            pg().exec(std::string("select ") + col + "::text from grupos_negocio where id_grupo = $1", {s(id)});
        return r.rows() == 0 || r.value(0, 0).empty() ? std::string() : r.text(0, 0);
    }

    TestBusiness negocio;
    QStringList ids;
    QTemporaryDir dir;
    std::shared_ptr<platform::Preferences> prefs;
    std::shared_ptr<data::ErpRepositoryImpl> repo;
    std::shared_ptr<ui::ErpProvider> erp;
    std::shared_ptr<CatalogoEnMemoria> catalogoRepo;
    std::shared_ptr<ui::CatalogoProvider> catalogo;
    // Declared last and so destroyed first: widgets still inside it go while the catalogue and
    // preferences members exist. `dir` is declared before `prefs` for the same reason, so the
    // folder outlives the fixture's hold on the file.
    QWidget ventana;
};

} // namespace korvel::test
