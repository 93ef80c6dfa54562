#include "LinhaMvGeral.h"

#include "sql/Datas.h"
#include "stock/TabelasMovimento.h"

ChaveMvGeral LinhaMvGeral::chaveMvGeral() const
{
    return {codEmpresa, codProd, codGrade, tipoAgente, codigoAgente, documento, dtMovimento, tipoMov};
}

QString LinhaMvGeral::chave() const { return textoDaChave(chaveMvGeral()); }

QString origemDaLinha(const Consulta &fonte, const QString &tabela, const QString &prefixo)
{
    QStringList valores;
    // A date read as one, also where a derived table's column no longer says it holds dates.
    for (const QString &coluna : Tabelas::chaveDeOrigem(tabela)) {
        const QString campo = prefixo.isEmpty() ? coluna : prefixo + coluna;
        valores << (Tabelas::colunaDeData(coluna) && !fonte.campoNulo(campo)
                        ? Datas::paraTexto(fonte.campoDataHora(campo))
                        : fonte.campoTexto(campo));
    }
    return tabela + QLatin1Char(' ') + valores.join(QLatin1Char('/'));
}

LinhaMvGeral linhaLida(const Consulta &q)
{
    LinhaMvGeral linha;
    linha.codEmpresa = q.campoTexto(QStringLiteral("CODEMPRESA"));
    linha.tipoAgente = q.campoTexto(QStringLiteral("TIPOAGENTE"));
    linha.codigoAgente = q.campoTexto(QStringLiteral("CODIGOAGENTE"));
    linha.documento = q.campoTexto(QStringLiteral("DOCUMENTO"));
    linha.codProd = q.campoTexto(QStringLiteral("CODPROD"));
    linha.codGrade = q.campoTexto(QStringLiteral("CODGRADE"));
    linha.dtMovimento = q.campoDataHora(QStringLiteral("DT_MOVIMENTO")).date();
    linha.tipoMov = q.campoTexto(QStringLiteral("TIPOMOV"));
    linha.quantidade = q.campoDecimal(QStringLiteral("QUANTIDADE"));
    return linha;
}

void LeitorListagem::conhecer(const Consulta &q)
{
    if (m_ordem >= 0)
        return;
    for (const char *coluna : {"CODEMPRESA", "TIPOAGENTE", "CODIGOAGENTE", "DOCUMENTO", "CODPROD", "CODGRADE",
                               "DT_MOVIMENTO", "TIPOMOV"})
        m_chave << q.indiceCampo(QLatin1String(coluna));
    m_quantidade = q.indiceCampo(QStringLiteral("QUANTIDADE"));
    m_preco = q.indiceCampo(QStringLiteral("PRECO"));
    for (const QString &coluna : Tabelas::chaveDeOrigem(m_tabelaOrigem))
        m_origem.append({q.indiceCampo(QStringLiteral("ORIGEM_") + coluna), Tabelas::colunaDeData(coluna)});
    m_ordem = q.indiceCampo(QStringLiteral("ORDEM_CHAVE"));
}

LinhaMvGeral LeitorListagem::linha(const Consulta &q)
{
    conhecer(q);
    LinhaMvGeral linha;
    linha.codEmpresa = q.campoTexto(m_chave.at(0));
    linha.tipoAgente = q.campoTexto(m_chave.at(1));
    linha.codigoAgente = q.campoTexto(m_chave.at(2));
    linha.documento = q.campoTexto(m_chave.at(3));
    linha.codProd = q.campoTexto(m_chave.at(4));
    linha.codGrade = q.campoTexto(m_chave.at(5));
    linha.dtMovimento = q.campoDataHora(m_chave.at(6)).date();
    linha.tipoMov = q.campoTexto(m_chave.at(7));
    linha.quantidade = q.campoDecimal(m_quantidade);
    if (!q.campoNulo(m_preco))
        linha.precoCusto = linha.precoMedio = q.campoDecimal(m_preco);
    // As origemDaLinha() writes it.
    linha.origem = m_tabelaOrigem;
    QChar separador = QLatin1Char(' ');
    for (const auto &[indice, data] : std::as_const(m_origem)) {
        linha.origem += separador;
        linha.origem += data && !q.campoNulo(indice) ? Datas::paraTexto(q.campoDataHora(indice)) : q.campoTexto(indice);
        separador = QLatin1Char('/');
    }
    return linha;
}

bool LeitorListagem::inserePrimeira(const Consulta &q)
{
    conhecer(q);
    return int(q.campoNumero(m_ordem)) == 1;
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
