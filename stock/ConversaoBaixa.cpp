#include "ConversaoBaixa.h"

#include "FontesConjunto.h"

ConversaoBaixa conversaoBaixa(const Dialeto &d, const OperandosBaixa &o)
{
    const QString formato = QStringLiteral("CASE WHEN NOT (%1) THEN %2 WHEN %3 THEN %4 ELSE %5 END");
    const bool exatos = o.formaQuantidade.exato && o.formaFator.exato && d.quocienteExato;
    if (!exatos)
        return {formato.arg(o.temBaixa, o.quantidade, o.multiplica,
                            QStringLiteral("%1 * %2").arg(o.quantidade, o.fator),
                            QStringLiteral("%1 * 1.0 / %2").arg(o.quantidade, o.fator)),
                {}};
    const int escalaQuantidade = o.formaQuantidade.escala, escalaFator = o.formaFator.escala;
    ConversaoBaixa c;
    c.quantidade = formato.arg(o.temBaixa, o.quantidade, o.multiplica,
                               QStringLiteral("%1 * %2").arg(o.quantidade, o.fator),
                               d.quocienteExato(o.quantidade, escalaQuantidade, o.fator, escalaFator,
                                                escalaDoQuociente));
    if (d.digitosExatos == 0)
        return c;
    // The engine gives the three branches one type, of the largest scale of the three: every
    // value of the row is computed at that scale. Measured in doubles, with a digit to spare.
    const int escala = std::max(escalaQuantidade + escalaFator, escalaDoQuociente);
    const QString limite = QStringLiteral("1E%1").arg(d.digitosExatos - 1 - escala);
    const QString q = QStringLiteral("CAST(%1 AS DOUBLE PRECISION)").arg(o.quantidade);
    const QString f = QStringLiteral("CAST(%1 AS DOUBLE PRECISION)").arg(o.fator);
    c.foraDoAlcance = QStringLiteral("(ABS(%1) >= %2 OR (%3 AND ABS(CASE WHEN %4 THEN %1 * %5 ELSE %1 / NULLIF(%5, 0) END) >= %2))")
                          .arg(q, limite, o.temBaixa, o.multiplica, f);
    return c;
}
