#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace korvel::ui::erp {

// Whether a tag shows under the filter: the filter trimmed and lower-cased is empty or part of the lower-cased
// tag. Accents count ("nom" does not find "Nómina"; "NÓM" does).
bool etiquetaCoincide(const QString& etiqueta, const QString& filtro);

// The tags block of a ledger entry: chips of the offered tags (the chosen ones highlighted), a filter behind
// the search button, and "Añadir etiqueta" for a new one. It never keeps the chosen list itself: each change
// goes to `onChanged` whole, and the form hands the list back with setEtiquetasSeleccionadas.
class ErpEtiquetasSelector : public QWidget {
    Q_OBJECT
public:
    // The suggestions the transaction form offers.
    static QStringList sugerenciasTransaccion();

    ErpEtiquetasSelector(const QStringList& etiquetasSeleccionadas, std::function<void(const QStringList&)> onChanged,
                         const QStringList& sugerencias, QWidget* parent = nullptr);

    void setEtiquetasSeleccionadas(const QStringList& etiquetas);
    const QStringList& etiquetasSeleccionadas() const { return _seleccionadas; }
    // The offered tags in display order, without repeats: the suggestions, then the chosen tags at creation
    // that were not among them, then those added through the dialog.
    const QStringList& availableTags() const { return _availableTags; }
    bool busquedaAbierta() const { return _busquedaAbierta; }

private:
    void toggleTag(const QString& etiqueta);
    void abrirDialogoNuevaEtiqueta();
    void alternarBusqueda();
    void reconstruirChips();

    QStringList _seleccionadas;
    std::function<void(const QStringList&)> _onChanged;
    QStringList _availableTags;
    bool _busquedaAbierta = false;
    QToolButton* _buscar;
    QLineEdit* _filtro;
    QWidget* _chips;
};

} // namespace korvel::ui::erp
