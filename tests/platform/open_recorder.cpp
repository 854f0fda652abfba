// What the shell's association for documents and web addresses starts in the desktop test on
// Windows: writes down what it was given, one line to the file $DEBACLOCK_OPENED names.
// usage: open_recorder <file or address>

#include <QCoreApplication>
#include <QFile>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (app.arguments().size() < 2) {
        return 2;
    }
    QFile record(qEnvironmentVariable("DEBACLOCK_OPENED"));
    if (!record.open(QIODevice::Append)) {
        return 1;
    }
    record.write(app.arguments().at(1).toUtf8() + '\n');
    return 0;
}
