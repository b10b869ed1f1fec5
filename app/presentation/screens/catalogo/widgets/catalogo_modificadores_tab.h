#pragma once

#include "app/domain/entities/catalogo/personalizacion.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

class GhostAddCard;
class ModificadorDetalleEditor;
class ModificadoresProvider;

namespace modificadores_tab {

inline const QString kTodos = QStringLiteral("all");
inline const QString kConCosto = QStringLiteral("paid");
inline const QString kSinCosto = QStringLiteral("free");
inline const QString kObligatorios = QStringLiteral("required");
inline const QString kConAgotados = QStringLiteral("unavailable");

bool coincideFiltro(const domain::GrupoPersonalizacion& grupo, const QString& filtro);
// Accents and case folded; a blank search lets every group through.
bool coincideBusqueda(const domain::GrupoPersonalizacion& grupo, const QString& busqueda);

struct Conteos {
    int todos = 0;
    int conCosto = 0;
    int sinCosto = 0;
    int obligatorios = 0;
    int conAgotados = 0;
};
Conteos contar(const std::vector<domain::GrupoPersonalizacion>& grupos);

// The delete dialog's text.
QString textoEliminar(const domain::GrupoPersonalizacion& grupo);
// "Min 1 · Max ∞ · 3 opc." (the wide card) and "Min: 1  ·  Max: 0  ·  3 opción(es)" (the narrow tile).
QString lineaTarjeta(const domain::GrupoPersonalizacion& grupo);
QString lineaTile(const domain::GrupoPersonalizacion& grupo);
// An option chip of the narrow tile.
QString textoChipOpcion(const domain::OpcionPersonalizacion& opcion);

} // namespace modificadores_tab

// The catalogue's "Modificadores" tab: search, filter chips with counts, and the groups; from 750 wide a list
// beside the editor pane (the detail editor, saving through the holder), below it one list whose actions open the
// group sheet.
class CatalogoModificadoresTab : public QWidget {
    Q_OBJECT
public:
    CatalogoModificadoresTab(std::shared_ptr<ModificadoresProvider> modificadores, std::function<QString()> negocio,
                             QWidget* parent = nullptr);

    QLineEdit* busqueda() const { return _busqueda; }
    QPushButton* chip(const QString& filtro) const;
    const QString& filtro() const { return _filtro; }
    const std::optional<QString>& idSeleccionado() const { return _idSeleccionado; }
    bool creandoNuevo() const { return _creandoNuevo; }
    bool ancho() const { return _ancho; }
    // The ids of the groups listed now, in order.
    QStringList visibles() const;
    // The card or tile of a listed group.
    QWidget* tarjeta(const QString& idGrupo) const;
    GhostAddCard* nuevo() const { return _nuevo; }
    // The wide layout's editor, when it shows one.
    ModificadorDetalleEditor* editor() const { return _editor; }
    QLabel* mensajeLista() const { return _mensajeLista; }

    // The narrow layout's sheet for a new group (also the screen's header add button).
    void abrirGrupoModal(const std::optional<domain::GrupoPersonalizacion>& existente = std::nullopt);
    void confirmarEliminarGrupo(const domain::GrupoPersonalizacion& grupo);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reconstruir();
    void reconstruirLista(const std::vector<domain::GrupoPersonalizacion>& visibles);
    void reconstruirEditor(const std::vector<domain::GrupoPersonalizacion>& visibles);
    void elegirFiltro(const QString& filtro);
    std::vector<domain::GrupoPersonalizacion> gruposVisibles() const;

    std::shared_ptr<ModificadoresProvider> _modificadores;
    std::function<QString()> _negocio;
    QString _query;
    QString _filtro = modificadores_tab::kTodos;
    std::optional<QString> _idSeleccionado;
    bool _creandoNuevo = false;
    bool _ancho = false;
    // The editor pane shows this (a group id, "__new_mod_group__" or empty): a different one gives a fresh editor.
    QString _claveEditor;

    QWidget* _cargando;
    QWidget* _contenido;
    QLineEdit* _busqueda;
    QWidget* _chips;
    std::vector<std::pair<QString, QPushButton*>> _botonesChip;
    QWidget* _columnaLista;
    QVBoxLayout* _lista;
    GhostAddCard* _nuevo;
    QLabel* _mensajeLista;
    std::vector<std::pair<QString, QWidget*>> _tarjetas;
    QWidget* _divisor;
    QWidget* _panelEditor;
    QVBoxLayout* _editorLayout;
    ModificadorDetalleEditor* _editor = nullptr;
    QLabel* _sinSeleccion;
};

} // namespace korvel::ui
