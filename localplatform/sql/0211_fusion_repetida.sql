-- Merging two orders is applied once however often it arrives: a repeat whose secondary order already went into
-- the main one answers the main order instead of refusing a cancelled order.

create or replace function fn_fusionar_dos_ventas(p_id_venta_principal text, p_id_venta_secundaria text,
                                                  p_id_usuario text default null) returns jsonb
language plpgsql set search_path = public as $$
declare
  p ventas;
  s ventas;
  v_pagado numeric;
  v_total numeric;
begin
  if p_id_venta_principal is null or p_id_venta_principal = p_id_venta_secundaria then
    raise exception 'Un pedido no puede fusionarse consigo mismo' using errcode = 'P0001';
  end if;
  if p_id_venta_principal < p_id_venta_secundaria then
    p := korvel_private.fn_lp_venta_para_fusion(p_id_venta_principal);
    select * into s from ventas where id_venta = p_id_venta_secundaria for update;
  else
    select * into s from ventas where id_venta = p_id_venta_secundaria for update;
    p := korvel_private.fn_lp_venta_para_fusion(p_id_venta_principal);
  end if;
  -- A repeat of this merge (a resend whose first answer was lost): the secondary went into this main order.
  if s.id_venta is not null and s.estado_venta = 'cancelada' and s.id_negocio = p.id_negocio
     and s.motivo_cancelacion like 'Fusionado en pedido #' || coalesce(p.folio, p.id_venta) || '%' then
    return to_jsonb(p);
  end if;
  s := korvel_private.fn_lp_venta_para_fusion(p_id_venta_secundaria);
  if p.id_negocio is distinct from s.id_negocio then
    raise exception 'Los pedidos son de negocios distintos' using errcode = 'P0001';
  end if;

  update detalles_venta set id_venta = p.id_venta where id_venta = s.id_venta;
  v_total := coalesce(p.total, 0) + coalesce(s.total, 0);
  v_pagado := coalesce(p.monto_pagado, 0) + coalesce(s.monto_pagado, 0);
  update ventas
     set subtotal = coalesce(subtotal, 0) + coalesce(s.subtotal, 0), total = v_total,
         descuento = coalesce(descuento, 0) + coalesce(s.descuento, 0),
         descuento_puntos = coalesce(descuento_puntos, 0) + coalesce(s.descuento_puntos, 0),
         puntos_canjeados = coalesce(puntos_canjeados, 0) + coalesce(s.puntos_canjeados, 0),
         costo_envio = coalesce(costo_envio, 0) + coalesce(s.costo_envio, 0),
         cargo_extra = coalesce(cargo_extra, 0) + coalesce(s.cargo_extra, 0),
         propina = coalesce(propina, 0) + coalesce(s.propina, 0), iva = coalesce(iva, 0) + coalesce(s.iva, 0),
         total_pos = case when total_pos is null and s.total_pos is null then null
                          else coalesce(total_pos, 0) + coalesce(s.total_pos, 0) end,
         monto_pagado = v_pagado,
         personas = greatest(coalesce(personas, 1), 1) + greatest(coalesce(s.personas, 1), 1),
         id_cliente = coalesce(id_cliente, s.id_cliente),
         nombre_cliente_mostrador = coalesce(nombre_cliente_mostrador, s.nombre_cliente_mostrador),
         telefono_cliente = coalesce(telefono_cliente, s.telefono_cliente),
         estado_venta = case when v_pagado + 0.005 < v_total then 'pendiente_pago' else estado_venta end
   where id_venta = p.id_venta;
  update ventas
     set estado_venta = 'cancelada', estado_pedido = 'cancelado',
         motivo_cancelacion = 'Fusionado en pedido #' || coalesce(p.folio, p.id_venta)
           || coalesce(' por ' || nullif(p_id_usuario, ''), ''),
         subtotal = 0, total = 0, descuento = 0, descuento_puntos = 0, costo_envio = 0, cargo_extra = 0,
         propina = 0, iva = 0, total_pos = null, monto_pagado = 0
   where id_venta = s.id_venta;
  update citas_agenda set estado_cita = 'cancelada' where id_venta = s.id_venta;
  return (select to_jsonb(x) from ventas x where x.id_venta = p.id_venta);
end
$$;
