/*
 * Keeps groups, categories and transactions in public vectors that a test fills and the getters
 * copy out, ignoring business and flags. Only `registrarTransaccion` changes what later loads
 * return; the other writes echo their argument, do nothing or throw. The mutex is private, so fill
 * the vectors before another thread can call in.
 */
#pragma once

// A ledger repository held in memory, for the console's screens offscreen: what it holds is what a load gives,
// and a registered entry is kept with an id.

#include "app/domain/repositories/erp_repository.h"

#include <QUuid>

#include <mutex>
#include <stdexcept>

namespace korvel::test {

class LibroEnMemoria : public domain::ErpRepository {
public:
    std::vector<domain::GrupoNegocio> grupos;
    std::vector<domain::ErpCategoria> categorias;
    std::vector<domain::ErpTransaccion> transacciones;

    std::vector<domain::ErpTransaccion> getTransacciones(const QString&, bool) override {
        std::lock_guard l(_m);
        return transacciones;
    }
    std::vector<domain::ErpCategoria> getCategorias(const QString&, bool) override {
        std::lock_guard l(_m);
        return categorias;
    }
    std::vector<domain::GrupoNegocio> getGrupos(const QString&, bool) override {
        std::lock_guard l(_m);
        return grupos;
    }
    // Builds the same category on each call, under the business asked for, and does not add it to
    // `categorias`, so `getCategorias` won't list it.
    domain::ErpCategoria garantizarCategoriaIngresoPorDefecto(const QString& idNegocio) override {
        domain::ErpCategoria c;
        c.idCategoriaErp = QStringLiteral("ingreso-por-defecto");
        c.idNegocio = idNegocio;
        c.nombre = QStringLiteral("Ventas de Mostrador POS");
        c.tipo = QStringLiteral("ingreso");
        return c;
    }
    QStringList getConceptosSalida(const QString&) override { return {}; }
    domain::ErpTransaccion registrarMovimientoCajaEnErp(const domain::MovimientoCajaErp&) override {
        return no<domain::ErpTransaccion>();
    }
    std::vector<domain::ErpTransaccion> procesarCorteCaja(const QString&, const QString&, const QString&) override {
        return {};
    }
    domain::ErpTransaccion registrarTransaccion(const domain::ErpTransaccion& t) override {
        domain::ErpTransaccion guardada = t;
        // An id that is already set is kept, with no check for duplicates.
        if (guardada.idTransaccion.isEmpty()) {
            guardada.idTransaccion = QUuid::createUuid().toString(QUuid::WithoutBraces);
        }
        std::lock_guard l(_m);
        // Goes in front, so a load gives the latest registered entry first.
        transacciones.insert(transacciones.begin(), guardada);
        return guardada;
    }
    domain::ErpCategoria guardarCategoria(const domain::ErpCategoria& c) override { return c; }
    void eliminarCategoria(const QString&, const QString&) override {}
    domain::GrupoNegocio guardarGrupo(const domain::GrupoNegocio& g) override { return g; }
    void eliminarGrupo(const QString&, const QString&) override {}
    void realizarTransferencia(const domain::TransferenciaFondos&) override {}
    void inicializarDefaults(const QString&) override {}

private:
    // Templated on the return type so that a method returning a value can end in `return no<T>()`;
    // it always throws.
    template <typename T>
    static T no() {
        throw std::runtime_error("no disponible en el libro en memoria");
    }
    std::mutex _m;
};

} // namespace korvel::test
