#pragma once

#include "app/domain/entities/erp/erp_categoria.h"
#include "app/domain/entities/erp/erp_transaccion.h"
#include "app/domain/entities/erp/grupo_negocio.h"
#include "app/presentation/screens/erp/consola/registro_consola_erp.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::ui::erp {

// What the transaction form holds and decides, apart from its widgets: how it fills itself for a new or an
// edited entry, what each choice does, the account label, the checks before saving and the entry it saves.
// A plain copyable value.
class FormularioTransaccion {
public:
    // A new entry gets `idNuevo` now, so that a save repeated after a lost answer stores it once; `ahora` is its
    // date until another is chosen.
    FormularioTransaccion(const AperturaTransaccion& apertura, const QDateTime& ahora, const QString& idNuevo);

    // Once, with the ledger loaded: the category and subcategory looked up among `categorias` (a subcategory
    // brings its parent), the supplier they carry, and for a new entry without a group `grupoPorDefecto`.
    void preparar(const std::vector<domain::ErpCategoria>& categorias, const std::optional<QString>& grupoPorDefecto);
    bool preparado() const { return _preparado; }

    bool editando() const { return _editando; }
    const QString& idTransaccion() const { return _idTransaccion; }
    const QString& tipo() const { return _tipo; }
    bool esGasto() const { return _tipo == u"gasto"; }
    // "Modificar transacción", "Registrar Gasto" or "Registrar Ingreso".
    QString titulo() const;

    const QString& montoTexto() const { return _montoTexto; }
    void setMontoTexto(const QString& texto) { _montoTexto = texto; }
    // A number written into the amount: integer digits when whole, else two decimals.
    void setMonto(double monto);
    // The amount text read as pesos; 0 when it does not read as a number.
    double montoActual() const;

    const QString& tipoAsignacion() const { return _tipoAsignacion; }
    const std::optional<QString>& idGrupo() const { return _idGrupo; }
    const std::vector<domain::ProrrateoItem>& reparto() const { return _reparto; }
    void elegirMatriz();
    void elegirGrupo(const QString& idGrupo);
    void aplicarReparto(std::vector<domain::ProrrateoItem> lineas);
    // "Matriz (Corporativo)", "Reparto (<n> grupos)", the group's name or "General / Predeterminada".
    QString nombreCuenta(const std::vector<domain::GrupoNegocio>& grupos) const;

    const std::optional<domain::ErpCategoria>& categoria() const { return _categoria; }
    const std::optional<domain::ErpCategoria>& subcategoria() const { return _subcategoria; }
    const std::optional<QString>& idProveedor() const { return _idProveedor; }
    // A tile (or the category form's result): chosen, subcategory cleared, its supplier taken when it has one.
    void elegirCategoria(const domain::ErpCategoria& categoria);
    // "General": no subcategory, the supplier of the chosen category (none when it has none).
    void elegirGeneral();
    void elegirSubcategoria(const domain::ErpCategoria& subcategoria);

    const QDateTime& fecha() const { return _fecha; }
    // 00:00 of the day `diasAtras` before `hoy`.
    void elegirFechaRapida(int diasAtras, const QDate& hoy);
    void elegirFecha(const QDate& dia);

    const QString& metodoPago() const { return _metodoPago; }
    void setMetodoPago(const QString& metodo) { _metodoPago = metodo; }
    const QStringList& etiquetas() const { return _etiquetas; }
    void setEtiquetas(const QStringList& etiquetas) { _etiquetas = etiquetas; }
    const QStringList& comprobantes() const { return _comprobantes; }
    void setComprobantes(const QStringList& comprobantes) { _comprobantes = comprobantes; }
    const QString& comentario() const { return _comentario; }
    void setComentario(const QString& comentario) { _comentario = comentario; }

    // The first check that stops a save, as its message; none when the entry may be saved.
    std::optional<QString> motivoParaNoGuardar() const;
    // The entry to store. The supplier is the subcategory's, else the category's, else the form's, and only for
    // an expense.
    domain::ErpTransaccion construir(const QString& idNegocio, const std::optional<QString>& idUsuario) const;
    // The green message after a save: "Transacción modificada correctamente." or "Gasto/Ingreso registrado
    // correctamente por $150.0 MXN.".
    QString textoExito(double monto) const;

private:
    bool _editando = false;
    bool _preparado = false;
    QString _idTransaccion;
    QString _tipo;
    QString _montoTexto; // empty: the field shows its "0" placeholder
    QString _comentario;
    QString _tipoAsignacion = QStringLiteral("especifico");
    std::optional<QString> _idGrupo;
    std::vector<domain::ProrrateoItem> _reparto;
    std::optional<QString> _idCategoriaBuscada;
    std::optional<QString> _idSubcategoriaBuscada;
    std::optional<domain::ErpCategoria> _categoria;
    std::optional<domain::ErpCategoria> _subcategoria;
    std::optional<QString> _idProveedor;
    QDateTime _fecha;
    QString _metodoPago = QStringLiteral("efectivo");
    QStringList _etiquetas;
    QStringList _comprobantes;
    // What the edited entry held that the form does not show.
    std::optional<QString> _conceptoAgrupacion;
};

} // namespace korvel::ui::erp
