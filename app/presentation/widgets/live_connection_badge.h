#pragma once

#include <QWidget>

#include <memory>

class QLabel;

namespace korvel::data {
class RtdbSignalsService;
}

namespace korvel::ui {

// "En línea" with a green dot while the realtime connection is up, "Modo sin conexión" in amber while it
// is down; nothing before a business is active. Follows the connection by itself, without a rebuild.
class LiveConnectionBadge : public QWidget {
    Q_OBJECT
public:
    LiveConnectionBadge(std::shared_ptr<data::RtdbSignalsService> signals_, double fontSize = 10, double dotSize = 6,
                        QWidget* parent = nullptr);

    // The active business id; empty hides the badge.
    void setIdNegocio(const QString& idNegocio);

    bool isLive() const { return _live; }
    QString text() const;

private slots:
    void setLive(bool live);

private:
    void refresh();

    std::shared_ptr<data::RtdbSignalsService> _signals;
    double _fontSize;
    double _dotSize;
    QString _idNegocio;
    bool _live = true;
    QLabel* _label = nullptr;
    QWidget* _dot = nullptr;
};

} // namespace korvel::ui
