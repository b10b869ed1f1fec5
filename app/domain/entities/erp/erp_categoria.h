#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// A ledger category or subcategory.
struct ErpCategoria {
    // Empty for a category not yet stored.
    QString idCategoriaErp;
    QString idNegocio;
    // Set for a subcategory.
    std::optional<QString> idCategoriaPadre;
    // The supplier owning this category (each supplier has its own expense category).
    std::optional<QString> idProveedor;
    std::optional<QString> idEmpleado;
    bool esSistema = false;
    // Absent for a category of every group.
    std::optional<QString> idGrupo;
    QString nombre;
    // "ingreso" or "gasto".
    QString tipo = QStringLiteral("gasto");
    QString icono = QStringLiteral("tag");
    QString color = QStringLiteral("#10B981");
    double presupuestoMensual = 0.0;
    int orden = 0;
    bool activo = true;
    std::optional<QDateTime> creadoEn;
    std::optional<QDateTime> actualizadoEn;

    bool esIngreso() const { return tipo == u"ingreso"; }
    bool esGasto() const { return tipo == u"gasto"; }
    bool esSubcategoria() const { return idCategoriaPadre && !idCategoriaPadre->isEmpty(); }
    bool esPrincipal() const { return !esSubcategoria(); }

    // The same category without a group (the backend drops a deleted group from its categories).
    ErpCategoria sinGrupo() const {
        ErpCategoria copia = *this;
        copia.idGrupo.reset();
        return copia;
    }
};

// What deleting `idCategoria` removes: it and its subcategories at any depth (the backend cascades).
QSet<QString> categoriaConSubcategorias(const std::vector<ErpCategoria>& categorias, const QString& idCategoria);

} // namespace korvel::domain
