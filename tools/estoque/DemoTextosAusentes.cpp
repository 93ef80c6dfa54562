// Demo rows whose stock system left texts unfilled: a product with no write-off record, an
// order at the counter with no customer, a movement and an inventory count with no document.
// Today's schema holds such a text as an empty one; an older database as NULL.
#include "DemoFontes.h"

void gravarTextosAusentes(Conexao &conexao, Feitio feitio)
{
    const QVariant ausente = feitio == Feitio::Legado ? QVariant() : QVariant(QStringLiteral(""));
    Insercao(conexao, QStringLiteral("PRODUTO"),
             {"CODPROD", "DESCRICAO", "UNIDADE", "CODPRODBAIXA", "MULTDIVBAIXA"})
        .inserir({"000020", "PARAFUSO 6MM AVULSO", ausente, ausente, ausente});
    Insercao(conexao, QStringLiteral("PEDIDOC"),
             {"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "CODCLIENTE", "DATAPEDIDO", "CODOPER",
              "CODVENDEDOR", "TOTALPEDIDO", "SITUACAO"})
        .inserir({"02", "55", codigo(1040), ausente, QDate(2023, 3, 20), "5102", ausente, 13.5,
                  ausente});
    Insercao(conexao, QStringLiteral("PEDIDOI"),
             {"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "CODCLIENTE", "CODPROD", "CODGRADE",
              "QUANTIDADE", "PRECOUNIT", "QTDEUNIDPADRAO", "CODTRIBUT"})
        .inserir({"02", "55", codigo(1040), ausente, "000020", ValoresMvGeral::gradeUnica, 3, 4.5,
                  3, ausente});
    Insercao(conexao, QStringLiteral("MVENTSAI"),
             {"CODEMPRESA", "DT_MOVIMENTO", "TIPOMOV", "DOCUMENTO", "CODPROD", "CODGRADE",
              "QUANTIDADE", "TURNO"})
        .inserir({"01", QDate(2023, 2, 22), "S", ausente, "000005", ValoresMvGeral::gradeUnica, 2,
                  ausente});
    Insercao(conexao, QStringLiteral("INVENTA"),
             {"CODEMPRESA", "DATAINV", "CODPROD", "DOCUMENTO", "PROCESSADO", "DATAHORA",
              "USUARIO", "QUANTIDADE", "QUANTKARDEX", "CODCAUSA"})
        .inserir({"01", QDate(2023, 3, 31), "000003", ausente, ausente, ausente, ausente, 4, 6,
                  ausente});
}
