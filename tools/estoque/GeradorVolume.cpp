#include "GeradorVolume.h"

#include "Codigo.h"

#include <QDate>
#include <algorithm>

namespace {

const QString venda = QStringLiteral("5102"), conserto = QStringLiteral("5915");
const QString compra = QStringLiteral("1102"), demonstracao = QStringLiteral("1949");
const QStringList tiposPedido{"51", "55", "56", "01"};
constexpr int itensPorCabecalho = 4;

} // namespace

GeradorVolume::GeradorVolume(Conexao &conexao, const Volume &volume)
    : m_conexao(conexao), m_volume(volume), m_acaso(volume.semente),
      m_produtos(std::max(200, volume.linhasFonte / 50)), m_mvGeral(conexao)
{
}

// Sources: 40 % order items, 10 % initial stock, 20 % invoice items, 15 % entry and exit
// movements, the rest inventories.
void GeradorVolume::gerar()
{
    const qint64 n = std::max(0, m_volume.linhasFonte);
    const qint64 itensPedido = n * 4 / 10, inicio = n / 10, itensNota = n * 2 / 10;
    const qint64 movimentos = n * 15 / 100;
    cadastros();
    pedidos(itensPedido);
    inicioEstoque(inicio);
    notasEntrada(itensNota);
    movimentosEntradaSaida(movimentos);
    inventarios(n - itensPedido - inicio - itensNota - movimentos);
    enchimento();
}

QString GeradorVolume::produto(qint64 i) const { return codigo(i % m_produtos + 1, 6); }
QString GeradorVolume::empresa(qint64 i) { return i % 2 == 0 ? "01" : "02"; }
QDate GeradorVolume::diaDoPeriodo() { return QDate(2024, 1, 1).addDays(m_acaso() % 366); }
double GeradorVolume::quantidade() { return 1 + m_acaso() % 100; }

void GeradorVolume::registrar(const RegistroMvGeral &linha)
{
    if (m_acaso() >= m_volume.fracaoPresente * 4294967296.0)
        return;
    m_mvGeral.gravar(linha);
    ++m_gravadas;
}

void GeradorVolume::cadastros()
{
    Insercao produtos(m_conexao, "PRODUTO", {"CODPROD", "DESCRICAO", "UNIDADE"});
    for (qint64 p = 0; p < m_produtos; ++p)
        produtos.inserir({produto(p), "PRODUTO " + codigo(p + 1, 6), "UN"});
    Insercao operacao(m_conexao, "CDOPERC", {"CODOPER", "DESCRICAO", "ATUALEST"});
    operacao.inserir({venda, "VENDA DE MERCADORIA", "S"});
    operacao.inserir({conserto, "REMESSA PARA CONSERTO", "N"});
    operacao.inserir({compra, "COMPRA PARA COMERCIALIZACAO", "S"});
    operacao.inserir({demonstracao, "ENTRADA PARA DEMONSTRACAO", "N"});
}

// Four items an order; one order in ten under an operation that does not update stock.
void GeradorVolume::pedidos(qint64 itens)
{
    Insercao cabecalho(m_conexao, "PEDIDOC", {"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO",
                                              "CODCLIENTE", "DATAPEDIDO", "CODOPER"});
    Insercao item(m_conexao, "PEDIDOI", {"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "CODCLIENTE",
                                         "CODPROD", "CODGRADE", "QUANTIDADE", "QTDEUNIDPADRAO"});
    for (qint64 k = 0; k * itensPorCabecalho < itens; ++k) {
        const QString emp = empresa(k), tipo = tiposPedido.at(k % 4), numero = codigo(k + 1, 8);
        const QString cliente = codigo(k % 5000 + 1, 6);
        const QDate data = diaDoPeriodo();
        const bool atualiza = k % 10 != 9;
        cabecalho.inserir({emp, tipo, numero, cliente, data, atualiza ? venda : conserto});
        const qint64 fim = std::min(itens, (k + 1) * itensPorCabecalho);
        for (qint64 i = k * itensPorCabecalho; i < fim; ++i) {
            const double qtde = quantidade();
            item.inserir({emp, tipo, numero, cliente, produto(i), ValoresMvGeral::gradeUnica,
                          qtde, qtde});
            if (atualiza)
                registrar({emp, "C", cliente, numero, produto(i), data, tipo, qtde, {}});
        }
    }
}

// As the orders: four items an invoice, one in ten under an operation without stock update.
void GeradorVolume::notasEntrada(qint64 itens)
{
    Insercao cabecalho(m_conexao, "NFENTRC",
                       {"CODEMPRESA", "CODFORNEC", "NUMERONF", "DT_ENTRADA", "CODOPER"});
    Insercao item(m_conexao, "NFENTRI", {"CODEMPRESA", "NUMERONF", "CODFORNEC", "CODPROD",
                                         "QUANTIDADE", "CODGRADE"});
    for (qint64 k = 0; k * itensPorCabecalho < itens; ++k) {
        const QString emp = empresa(k), numero = codigo(k + 1, 8);
        const QString fornecedor = codigo(k % 500 + 1, 6);
        const QDate data = diaDoPeriodo();
        const bool atualiza = k % 10 != 9;
        cabecalho.inserir({emp, fornecedor, numero, data, atualiza ? compra : demonstracao});
        const qint64 fim = std::min(itens, (k + 1) * itensPorCabecalho);
        for (qint64 i = k * itensPorCabecalho; i < fim; ++i) {
            const double qtde = quantidade();
            item.inserir({emp, numero, fornecedor, produto(i), qtde, ValoresMvGeral::gradeUnica});
            if (atualiza)
                registrar({emp, "F", fornecedor, numero, produto(i), data, "01", qtde, {}});
        }
    }
}
