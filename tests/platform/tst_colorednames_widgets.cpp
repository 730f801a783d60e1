// Names drawn in their game colours in a real view: the colours appear, the codes do not, the
// raw mode draws the text as received, and the model's text is never changed.
#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include "platform/colored_names_widgets.h"

namespace {

// Pixels close to this colour in the image.
int pixelsNear(const QImage& image, QColor color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - color.red()) < 40 && qAbs(c.green() - color.green()) < 40 &&
                qAbs(c.blue() - color.blue()) < 40) {
                ++count;
            }
        }
    }
    return count;
}

struct View {
    QStandardItemModel model;
    QTreeView view;
    ColoredNameDelegate* names = new ColoredNameDelegate(&view);

    View(const QString& name, QColor base) {
        model.appendRow(new QStandardItem(name));
        view.setModel(&model);
        view.setItemDelegateForColumn(0, names);
        view.header()->hide();
        view.setRootIsDecorated(false);
        QPalette palette = view.palette();
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Text, Qt::black);
        view.setPalette(palette);
        QFont font = view.font();
        font.setPixelSize(20);
        font.setBold(true);
        view.setFont(font);
        view.resize(300, 60);
        view.show();
    }
    QImage cell() { return view.viewport()->grab(view.visualRect(model.index(0, 0))).toImage(); }
};

}  // namespace

class TestColoredNames : public QObject {
    Q_OBJECT
private slots:
    void drawnInColours_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("base");
        QTest::addColumn<QColor>("expected");
        QTest::addColumn<QColor>("shade");
        QTest::newRow("red and green")
            << "^1Red^2Green" << QColor(Qt::white) << QColor(255, 0, 0) << QColor();
        QTest::newRow("white on white gets a dark shade")
            << "^7Landmine" << QColor(Qt::white) << QColor(255, 255, 255) << QColor(0, 0, 0);
        QTest::newRow("black on black gets a light shade")
            << "^0Shadow" << QColor(Qt::black) << QColor(0, 0, 0) << QColor(255, 255, 255);
    }
    void drawnInColours() {
        QFETCH(QString, name);
        QFETCH(QColor, base);
        QFETCH(QColor, expected);
        QFETCH(QColor, shade);
        View v(name, base);
        const QImage colored = v.cell();
        if (shade.isValid()) {
            // The name's colour is the background's, so only its shade shows it.
            QVERIFY(pixelsNear(colored, shade) > 20);
        } else {
            QVERIFY(pixelsNear(colored, expected) > 20);
        }
        // The text as received (codes included) stays the model's.
        QCOMPARE(v.model.index(0, 0).data().toString(), name);

        // Raw: drawn in the view's text colour, no shade, the codes as characters.
        v.names->setColored(false);
        v.view.viewport()->update();
        const QImage raw = v.cell();
        QVERIFY(raw != colored);
        if (!shade.isValid()) {
            QCOMPARE(pixelsNear(raw, expected), 0);
        }
    }

    // The codes take no room: the colored cell asks for less width than the raw text.
    void sizeWithoutCodes() {
        View v(QStringLiteral("^1R^2e^3d^4d^5y"), Qt::white);
        QStyleOptionViewItem option;
        option.initFrom(&v.view);
        option.font = v.view.font();
        const QModelIndex index = v.model.index(0, 0);
        const int colored = v.names->sizeHint(option, index).width();
        v.names->setColored(false);
        const int raw = v.names->sizeHint(option, index).width();
        QVERIFY2(colored < raw, qPrintable(QStringLiteral("%1 vs %2").arg(colored).arg(raw)));
    }
};

QTEST_MAIN(TestColoredNames)
#include "tst_colorednames_widgets.moc"
