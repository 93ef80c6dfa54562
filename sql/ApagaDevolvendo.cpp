#include "ApagaDevolvendo.h"

#include <QRegularExpression>

namespace {

// The status codes of a row another transaction holds: deadlock, lock conflict, update
// conflict, lock time-out.
const QString codigosDeLinhaPresa = QStringLiteral("335544336, 335544345, 335544451, 335544510");

} // namespace

QString noBlocoFirebird(QString linha, const QStringList &parametros)
{
    // A blank after the colon keeps it from being taken for a parameter of the client's text
    // (Parametros.h), and Firebird reads ": Nome" as ":Nome".
    for (const QString &parametro : parametros)
        linha.replace(QRegularExpression(QStringLiteral(":(%1)\\b").arg(parametro),
                                         QRegularExpression::CaseInsensitiveOption),
                      QStringLiteral(": \\1"));
    return linha;
}

QStringList apagarDevolvendoFirebird(const QString &tabela, const QStringList &colunas,
                                     const QStringList &condicao,
                                     const QList<ParametroDaColuna> &parametros)
{
    const auto tipoDe = [&](const QString &coluna) {
        return QStringLiteral("TYPE OF COLUMN %1.%2").arg(tabela, coluna);
    };
    QStringList entradas, saidas;
    for (const ParametroDaColuna &parametro : parametros)
        entradas << QStringLiteral("%1 %2 = :%1").arg(parametro.first, tipoDe(parametro.second));
    for (const QString &coluna : colunas)
        saidas << QStringLiteral("%1 %2").arg(coluna, tipoDe(coluna));
    saidas << colunaPresa + QStringLiteral(" SMALLINT");
    const QString virgula = QStringLiteral(", ");
    QStringList bloco{
        entradas.isEmpty() ? QStringLiteral("EXECUTE BLOCK")
                           : QStringLiteral("EXECUTE BLOCK (%1)").arg(entradas.join(virgula)),
        QStringLiteral("RETURNS (%1)").arg(saidas.join(virgula)),
        QStringLiteral("AS"),
        QStringLiteral("BEGIN"),
        QStringLiteral("  FOR SELECT %1 FROM %2").arg((colunas + QStringList{QStringLiteral("0 AS ") + colunaPresa}).join(virgula), tabela),
    };
    QStringList nomes;
    for (const ParametroDaColuna &parametro : parametros)
        nomes << parametro.first;
    for (const QString &linha : condicao)
        bloco << QStringLiteral("  ") + noBlocoFirebird(linha, nomes);
    // The inner block undoes its one failed delete and goes on with the next row.
    bloco << QStringLiteral("  INTO %1 AS CURSOR APAGADA").arg((colunas + QStringList{colunaPresa}).join(virgula))
          << QStringLiteral("  DO BEGIN")
          << QStringLiteral("    BEGIN")
          << QStringLiteral("      DELETE FROM %1 WHERE CURRENT OF APAGADA;").arg(tabela)
          << QStringLiteral("      WHEN ANY DO")
          << QStringLiteral("        IF (GDSCODE IN (%1)) THEN %2 = 1;").arg(codigosDeLinhaPresa, colunaPresa)
          << QStringLiteral("        ELSE EXCEPTION;")
          << QStringLiteral("    END")
          << QStringLiteral("    SUSPEND;")
          << QStringLiteral("  END")
          << QStringLiteral("END");
    return bloco;
}
