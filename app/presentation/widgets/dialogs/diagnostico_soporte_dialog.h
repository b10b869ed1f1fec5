#pragma once

#include "app/domain/entities/actividad/reporte_diagnostico.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace korvel::core {
class AppBreadcrumbsService;
}

namespace korvel::ui {

// Support diagnostics: shows the recent breadcrumbs, takes the user's note, and sends a report with the
// last 50 breadcrumbs or copies a plain-text report to the clipboard.
class DiagnosticoSoporteDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTrailItems = 20;

    // Who the report is about, asked when it is sent.
    struct Contexto {
        std::optional<QString> idNegocio;
        // The active operator's id, else the signed-in profile's id.
        std::optional<QString> idUsuario;
    };
    using ContextoFn = std::function<Contexto()>;
    // Sends the report (blocking; runs off the GUI thread); throws with the text to show on failure.
    using Sender = std::function<void(const domain::ReporteDiagnostico&)>;

    DiagnosticoSoporteDialog(core::AppBreadcrumbsService& breadcrumbs, ContextoFn contexto, Sender sender,
                             QWidget* parent = nullptr);

    // The report sent to support for this note.
    static domain::ReporteDiagnostico buildReporte(const core::AppBreadcrumbsService& breadcrumbs, const QString& note,
                                                   const Contexto& contexto);
    // The plain-text report put on the clipboard.
    static QString reportText(const core::AppBreadcrumbsService& breadcrumbs, const QString& note);

    QString statusMessage() const;
    bool statusIsError() const { return _statusIsError; }

private:
    void enviarASoporte();
    void copiarAlPortapapeles();
    void setStatus(const QString& message, bool isError);
    void setSending(bool sending);

    core::AppBreadcrumbsService& _breadcrumbs;
    ContextoFn _contexto;
    Sender _sender;
    QPlainTextEdit* _note = nullptr;
    QPushButton* _trailToggle = nullptr;
    QListWidget* _trail = nullptr;
    QLabel* _status = nullptr;
    QPushButton* _copy = nullptr;
    QPushButton* _send = nullptr;
    bool _statusIsError = false;
};

} // namespace korvel::ui
