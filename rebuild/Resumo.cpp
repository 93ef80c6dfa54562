#include "Resumo.h"

QString nomeDaFonte(Fonte fonte)
{
    switch (fonte) {
    case Fonte::Pedido: return QStringLiteral("Pedidos");
    case Fonte::IniciEst: return QStringLiteral("Inicio de Estoque");
    case Fonte::NFEntr: return QStringLiteral("Notas Fiscais de Entrada");
    case Fonte::MvEntSai: return QStringLiteral("Moviment. de Entrada e Saida");
    case Fonte::Inventario: return QStringLiteral("Inventarios");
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
        texto += QStringLiteral(", %1 quantidade(s) acumulada(s)").arg(acumulados);
    if (comCabecalhos)
        texto += QStringLiteral(", %1 cabeçalho(s) ignorado(s) (operação sem atualização de "
                                "estoque: %2; operação inexistente em CDOPERC: %3)")
                     .arg(semAtualizacaoEstoque + operacaoDesconhecida)
                     .arg(semAtualizacaoEstoque)
                     .arg(operacaoDesconhecida);
    return texto + QLatin1Char('.');
}
