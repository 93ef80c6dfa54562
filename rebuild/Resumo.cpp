#include "Resumo.h"

#include <QLocale>

QString nomeDaFonte(Fonte fonte)
{
    switch (fonte) {
    case Fonte::Pedido: return QStringLiteral("Pedidos");
    case Fonte::IniciEst: return QStringLiteral("Início de Estoque");
    case Fonte::NFEntr: return QStringLiteral("Notas Fiscais de Entrada");
    case Fonte::MvEntSai: return QStringLiteral("Movimentos de Entrada e Saída");
    case Fonte::Inventario: return QStringLiteral("Inventários");
    }
    return {};
}

QString ResumoFonte::linha() const
{
    const bool comCabecalhos = fonte == Fonte::Pedido || fonte == Fonte::NFEntr;
    QString texto = QStringLiteral("%1: %2 %3, %4 inserida(s) no MvGeral, %5 já presente(s)")
                        .arg(nomeDaFonte(fonte))
                        .arg(selecionados)
                        .arg(comCabecalhos ? QStringLiteral("cabeçalho(s) lido(s)")
                                           : QStringLiteral("linha(s) lida(s)"))
                        .arg(inseridos)
                        .arg(jaPresentes);
    if (fonte == Fonte::Pedido)
        texto += QStringLiteral(", %1 quantidade(s) acumulada(s), %2 removida(s) pela opção")
                     .arg(acumulados)
                     .arg(removidos);
    if (comCabecalhos)
        texto += QStringLiteral(", %1 cabeçalho(s) ignorado(s) (operação sem atualização de "
                                "estoque: %2; operação inexistente em CDOPERC: %3)")
                     .arg(ignorados())
                     .arg(semAtualizacaoEstoque)
                     .arg(operacaoDesconhecida);
    return texto + QLatin1Char('.');
}

ResumoFonte ResumoExecucao::totais() const
{
    ResumoFonte soma;
    for (const ResumoFonte &f : fontes) {
        soma.selecionados += f.selecionados;
        soma.inseridos += f.inseridos;
        soma.jaPresentes += f.jaPresentes;
        soma.acumulados += f.acumulados;
        soma.removidos += f.removidos;
        soma.semAtualizacaoEstoque += f.semAtualizacaoEstoque;
        soma.operacaoDesconhecida += f.operacaoDesconhecida;
    }
    return soma;
}

QString ResumoExecucao::linhaDeTotais() const
{
    const ResumoFonte t = totais();
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("Inseridas: %1 · Já presentes: %2 · Acumuladas: %3 · Removidas: %4 · "
                          "Ignoradas: %5 · Tempo: %6 s")
        .arg(t.inseridos)
        .arg(t.jaPresentes)
        .arg(t.acumulados)
        .arg(t.removidos)
        .arg(t.ignorados())
        .arg(brasil.toString(milissegundos / 1000.0, 'f', 1));
}

const QStringList &colunasDoResumo()
{
    static const QStringList colunas{
        QStringLiteral("Fonte"),      QStringLiteral("Lidas"),     QStringLiteral("Inseridas"),
        QStringLiteral("Já presentes"), QStringLiteral("Acumuladas"), QStringLiteral("Removidas"),
        QStringLiteral("Ignoradas")};
    return colunas;
}

QList<QStringList> ResumoExecucao::tabela() const
{
    QList<QStringList> linhas{colunasDoResumo()};
    for (const ResumoFonte &f : fontes)
        linhas << QStringList{nomeDaFonte(f.fonte),           QString::number(f.selecionados),
                              QString::number(f.inseridos),   QString::number(f.jaPresentes),
                              QString::number(f.acumulados),  QString::number(f.removidos),
                              QString::number(f.ignorados())};
    return linhas;
}
