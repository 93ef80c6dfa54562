/*
 * Builds the text of a Firebird EXECUTE BLOCK that runs a select, inserts the rows that meet a
 * condition and returns every row with a running count of those written. gravarDevolvendoFirebird
 * assembles the lines and runs nothing itself; tipoDeclarado gives it the type of each returned
 * column from the driver's description, which must therefore be filled in beforehand.
 */
#include "GravaDevolvendo.h"

#include "ApagaDevolvendo.h"
#include "Erros.h"

#include <QSqlField>

namespace {

// Firebird's types of a described column (XSQLVAR::sqltype without its null flag).
enum : int {
    varying = 448, texto = 452, duplo = 480, flutuante = 482, longo = 496, curto = 500,
    carimbo = 510, hora = 560, data = 570, inteiro64 = 580, logico = 32764
};

QString tipoDeclarado(const QSqlField &campo, bool semInteiro64)
{
    // A field without a known precision reports -1; unclamped, it would count as having decimals
    // and give NUMERIC(9, -1).
    const int escala = std::max(0, campo.precision());
    const QString octetos = campo.metaType().id() == QMetaType::QByteArray ? QStringLiteral(" CHARACTER SET OCTETS")
                                                                             : QString();
    // 4, 9 and 18 are the most digits Firebird keeps in 16, 32 and 64 bits, so the variable is
    // stored as the column is: a 64-bit column with 4 decimals becomes NUMERIC(18, 4).
    const auto numerico = [escala](int digitos) { return QStringLiteral("NUMERIC(%1, %2)").arg(digitos).arg(escala); };
    // The lowest bit is the null flag: 497 is a nullable 496.
    switch (campo.typeID() & ~1) {
    case texto: return QStringLiteral("CHAR(%1)").arg(std::max(1, campo.length())) + octetos;
    case varying: return QStringLiteral("VARCHAR(%1)").arg(std::max(1, campo.length())) + octetos;
    case curto: return escala ? numerico(4) : QStringLiteral("SMALLINT");
    case longo: return escala ? numerico(9) : QStringLiteral("INTEGER");
    case inteiro64:
        // Tested before the scale, since this applies to scaled columns too.
        if (semInteiro64)
            return QStringLiteral("DOUBLE PRECISION");
        return escala ? numerico(18) : QStringLiteral("BIGINT");
    case duplo: return QStringLiteral("DOUBLE PRECISION");
    case flutuante: return QStringLiteral("FLOAT");
    case carimbo: return QStringLiteral("TIMESTAMP");
    case data: return QStringLiteral("DATE");
    case hora: return QStringLiteral("TIME");
    case logico: return QStringLiteral("BOOLEAN");
    }
    throw ErroBanco(QStringLiteral("A coluna %1 tem um tipo (%2) que o programa não declara")
                        .arg(campo.name()).arg(campo.typeID()));
}

} // namespace

QStringList gravarDevolvendoFirebird(const GravacaoDevolvendo &g)
{
    const QString virgula = QStringLiteral(", ");
    QStringList entradas, saidas, copias;
    // INICIO, listed in datas, becomes "INICIO TIMESTAMP = :INICIO". Each parameter is bound once
    // here, however often the select uses it.
    for (const QString &nome : g.parametros)
        entradas << QStringLiteral("%1 %2 = :%1")
                        .arg(nome, g.datas.contains(nome, Qt::CaseInsensitive) ? QStringLiteral("TIMESTAMP")
                                                                               : QStringLiteral("VARCHAR(255)"));
    for (const QString &coluna : g.devolvidas) {
        // Output and cursor column share a name; the F. prefix tells them apart in the copies.
        saidas << coluna + QLatin1Char(' ') + tipoDeclarado(g.descricao.field(coluna), g.semInteiro64);
        copias << QStringLiteral("%1 = F.%1;").arg(coluna);
    }
    saidas << colunaEscritas + QStringLiteral(" INTEGER");
    // Counted after the insert. With three rows of which the first and third meet the condition,
    // ESCRITAS reads 1, 1, 2.
    const QString escrever = QStringLiteral("%1; %2 = %2 + 1;").arg(g.insercao, colunaEscritas);
    // The count is set to 0 first because an output variable starts null, and null plus 1 stays
    // null. SUSPEND stands outside the IF, so rows not written are returned too.
    return {entradas.isEmpty() ? QStringLiteral("EXECUTE BLOCK")
                               : QStringLiteral("EXECUTE BLOCK (%1)").arg(entradas.join(virgula)),
            QStringLiteral("RETURNS (%1)").arg(saidas.join(virgula)),
            QStringLiteral("AS"),
            QStringLiteral("BEGIN"),
            QStringLiteral("  %1 = 0;").arg(colunaEscritas),
            QStringLiteral("  FOR ") + noBlocoFirebird(g.selecao, g.parametros),
            QStringLiteral("  AS CURSOR F DO BEGIN"),
            g.condicao.isEmpty() ? QStringLiteral("    ") + escrever
                                 : QStringLiteral("    IF (%1) THEN BEGIN %2 END").arg(g.condicao, escrever),
            QStringLiteral("    ") + copias.join(QLatin1Char(' ')),
            QStringLiteral("    SUSPEND;"),
            QStringLiteral("  END"),
            QStringLiteral("END")};
}
