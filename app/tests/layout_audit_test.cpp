#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

#include "layout_audit.h"

using ledrin::app::LayoutAudit;

namespace {

// The main menu's foot as it was at 960 × 540 with a saved match: the round buttons' row ended 7
// below the top of the footer's links. `gap` moves the links down.
QByteArray menuFoot(int gap) {
  return QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
Item {
    width: 960
    height: 540
    Row {
        x: 412
        y: 462
        spacing: 24
        RoundButton { objectName: "rules-button"; width: 56; height: 56; text: "?" }
        RoundButton { objectName: "quit-button"; width: 56; height: 56; text: "x" }
    }
    Row {
        x: 405
        y: %1
        spacing: 10
        Text { objectName: "impressum-link"; text: "Impressum" }
        Text { text: "|" }
        Text { objectName: "website-link"; text: "Website" }
    }
}
)")
      .arg(511 + gap)
      .toUtf8();
}

}  // namespace

class LayoutAuditTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() {
    _root.reset();
    _view.reset();
  }

  void roundButtonsOverTheFooterLinks_data() {
    QTest::addColumn<int>("gap");
    QTest::addColumn<QStringList>("faults");
    QTest::newRow("as it was") << 0
                               << QStringList{"rules-button × impressum-link",
                                              "quit-button × website-link"};
    QTest::newRow("links below the buttons") << 8 << QStringList{};
  }
  void roundButtonsOverTheFooterLinks() {
    QFETCH(int, gap);
    QFETCH(QStringList, faults);
    QCOMPARE(LayoutAudit::overlaps(partsOf(menuFoot(gap))), faults);
  }

  // A control is measured by what it draws: a background larger than the control counts, though
  // the control's own box stays clear of its neighbour.
  void aControlsBackgroundCounts() {
    const QStringList found = LayoutAudit::overlaps(partsOf(R"(
import QtQuick
import QtQuick.Controls
Item {
    width: 400
    height: 300
    Button {
        objectName: "wide-button"
        x: 100; y: 100; width: 40; height: 40
        background: Rectangle { x: -30; width: 100; height: 40; color: "grey" }
    }
    Text { objectName: "near-link"; x: 150; y: 110; text: "link" }
}
)"));
    QCOMPARE(found, QStringList{"wide-button × near-link"});
  }

  // A part the window or a scroll view cuts off is a fault of its own.
  void partsCutOff() {
    const QStringList found = LayoutAudit::overlaps(partsOf(R"(
import QtQuick
Item {
    width: 400
    height: 300
    Flickable {
        y: 100; width: 400; height: 60
        clip: true
        contentHeight: 200
        Rectangle { objectName: "rank-badge"; y: 40; width: 30; height: 30 }
        Rectangle { objectName: "first-badge"; y: 10; width: 30; height: 30 }
    }
    Rectangle { objectName: "edge-button"; x: 380; y: 10; width: 48; height: 48 }
}
)"));
    QCOMPARE(found, (QStringList{"rank-badge cut off", "edge-button cut off"}));
  }

 private:
  std::vector<ledrin::app::AuditedPart> partsOf(const QByteArray& qml) {
    _view = std::make_unique<QQuickWindow>();
    QQmlComponent component(&_engine);
    component.setData(qml, QUrl());
    _root.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!_root) qWarning() << component.errors();
    Q_ASSERT(_root);
    _root->setParentItem(_view->contentItem());
    _view->resize(int(_root->width()), int(_root->height()));
    _view->show();
    if (!QTest::qWaitForWindowExposed(_view.get())) qWarning("the view was never exposed");
    return LayoutAudit::partsOnScreen(nullptr, _view->contentItem());
  }

  QQmlEngine _engine;
  std::unique_ptr<QQuickWindow> _view;
  std::unique_ptr<QQuickItem> _root;
};

QTEST_MAIN(LayoutAuditTest)
#include "layout_audit_test.moc"
