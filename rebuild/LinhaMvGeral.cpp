#include "LinhaMvGeral.h"

#include "sql/Datas.h"
#include "stock/TabelasMovimento.h"

ChaveMvGeral LinhaMvGeral::chaveMvGeral() const
{
    return {codEmpresa, codProd, codGrade, tipoAgente, codigoAgente, documento, dtMovimento, tipoMov};
}

QString LinhaMvGeral::chave() const { return textoDaChave(chaveMvGeral()); }

QString origemDaLinha(const Consulta &fonte, const QString &tabela)
{
    QStringList valores;
    for (const QString &coluna : Tabelas::chaveDeOrigem(tabela))
        valores << fonte.campoTexto(coluna);
    return tabela + QLatin1Char(' ') + valores.join(QLatin1Char('/'));
}

bool existeNoMvGeral(ObjetosBanco &db, const LinhaMvGeral &linha)
{
    return db.sondaMvGeral.existe(linha.chaveMvGeral());
}

bool inserirNoMvGeral(Consulta &q, const LinhaMvGeral &linha)
{
    q.bind(QStringLiteral("CodEmpresa"), linha.codEmpresa);
    q.bind(QStringLiteral("TipoAgente"), linha.tipoAgente);
    q.bind(QStringLiteral("CodigoAgente"), linha.codigoAgente);
    q.bind(QStringLiteral("Documento"), linha.documento);
    q.bind(QStringLiteral("CodProd"), linha.codProd);
    q.bind(QStringLiteral("CodGrade"), linha.codGrade);
    q.bind(QStringLiteral("Dt_Movimento"), Datas::dataHora(linha.dtMovimento));
    q.bind(QStringLiteral("TipoMov"), linha.tipoMov);
    q.bind(QStringLiteral("Quantidade"), linha.quantidade);
    if (linha.precoMedio)
        q.bind(QStringLiteral("PrecoMedio"), *linha.precoMedio);
    if (linha.precoCusto)
        q.bind(QStringLiteral("PrecoCusto"), *linha.precoCusto);
    return q.inserirSeNovo();
}
