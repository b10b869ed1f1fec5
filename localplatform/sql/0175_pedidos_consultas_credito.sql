-- Reading the day's orders cheaply, totals and car-wash times, credit, and small changes of one order.

-- A summary of the window's orders that changes whenever one of them, one of the window's scheduled
-- orders or one of the earlier unpaid orders changes (their lines included); counts the latter.
create or replace function fn_obtener_fingerprint_ventas_dia(
  p_id_negocio text,
  p_es_flotilla boolean default false,
  p_id_operador text default null,
  p_inicio_utc timestamptz default null,
  p_fin_utc timestamptz default null,
  p_incluir_pendientes_previos boolean default false
) returns jsonb
language plpgsql stable set search_path = public as $$
declare
  v_huella text;
  v_previas integer := 0;
begin
  with del_dia as (
    select v.* from ventas v
     where v.id_negocio = p_id_negocio
       and ((v.creado_en >= p_inicio_utc and v.creado_en < p_fin_utc
             and v.tipo_entrega is distinct from 'agendar')
            or (v.tipo_entrega = 'agendar' and v.agendado_para >= p_inicio_utc and v.agendado_para < p_fin_utc)
            or (coalesce(p_incluir_pendientes_previos, false) and v.creado_en < p_inicio_utc
                and v.estado_venta = 'pendiente_pago' and v.metodo_pago is distinct from 'credito'
                and v.tipo_entrega is distinct from 'agendar'))
  )
  select md5(coalesce(string_agg(to_jsonb(d)::text || coalesce(
           (select string_agg(to_jsonb(l)::text, '|' order by l.id_detalle) from detalles_venta l
             where l.id_venta = d.id_venta), ''), '#' order by d.id_venta), ''))
    into v_huella from del_dia d;
  if coalesce(p_incluir_pendientes_previos, false) then
    select count(*) into v_previas from ventas v
     where v.id_negocio = p_id_negocio and v.creado_en < p_inicio_utc and v.estado_venta = 'pendiente_pago'
       and v.metodo_pago is distinct from 'credito' and v.tipo_entrega is distinct from 'agendar';
  end if;
  return jsonb_build_object('fingerprint', v_huella, 'pendientes_previos_count', v_previas);
end
$$;

-- What the counter charges for the order: its POS total, else the sum of its lines, else its total.
create or replace function fn_obtener_total_pos(p_id_venta text) returns numeric
language sql stable set search_path = public as $$
  select coalesce(nullif(v.total_pos, 0),
                  (select sum(d.subtotal) from detalles_venta d where d.id_venta = v.id_venta),
                  v.total)
    from ventas v where v.id_venta = p_id_venta
$$;

-- Washes finished in each period (today's business day, 7, 30 and 182 days) and their mean duration.
create or replace function fn_estadisticas_tiempo_lavado(p_id_negocio text) returns jsonb
language plpgsql stable set search_path = public as $$
declare
  v_resultado jsonb := '{}'::jsonb;
  v_periodo record;
begin
  for v_periodo in
    select * from (values
      ('dia', date_trunc('day', now() - interval '6 hours') + interval '6 hours'),
      ('semana', now() - interval '7 days'),
      ('mes', now() - interval '30 days'),
      ('seis_meses', now() - interval '182 days')) as p(nombre, desde)
  loop
    v_resultado := v_resultado || jsonb_build_object(v_periodo.nombre, (
      select jsonb_build_object('total_lavados', count(*),
                                'promedio_segundos',
                                coalesce(avg(extract(epoch from (v.fin_lavado_en - v.inicio_lavado_en))), 0))
        from ventas v
       where v.id_negocio = p_id_negocio and v.inicio_lavado_en is not null and v.fin_lavado_en is not null
         and v.fin_lavado_en >= v.inicio_lavado_en and v.fin_lavado_en >= v_periodo.desde
         and v.estado_venta is distinct from 'cancelada'));
  end loop;
  return v_resultado;
end
$$;

-- Puts one unpaid order on the customer's credit. A repeat changes nothing. Under a lock on the customer,
-- an order that would take the customer's open credit at this business above their limit is refused (a limit
-- of 0 or none: no cap), so two terminals cannot both pass the device's check.
create or replace function fn_mandar_venta_a_credito(
  p_id_venta text,
  p_id_corte text default null,
  p_id_cliente text default null,
  p_nombre_cliente text default null,
  p_telefono_cliente text default null
) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_venta ventas;
  v_cliente text;
  v_limite numeric;
  v_nombre text;
  v_abierto numeric;
  v_pendiente numeric;
begin
  select * into v_venta from ventas where id_venta = p_id_venta for update;
  if not found or not korvel_private.puede_negocio(v_venta.id_negocio) then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  end if;
  if v_venta.estado_venta = 'cancelada' then
    raise exception 'La venta % fue cancelada; no puede ir a crédito', p_id_venta using errcode = 'P0001';
  end if;
  if v_venta.metodo_pago = 'credito' then
    return to_jsonb(v_venta);
  end if;
  v_cliente := coalesce(nullif(btrim(p_id_cliente), ''), v_venta.id_cliente);
  if v_cliente is not null then
    select limite_credito, nombre_completo into v_limite, v_nombre from clientes where id = v_cliente for update;
    if coalesce(v_limite, 0) > 0 then
      select coalesce(sum(total - monto_pagado), 0) into v_abierto from ventas
       where id_cliente = v_cliente and id_negocio = v_venta.id_negocio and metodo_pago = 'credito'
         and estado_venta is distinct from 'cancelada' and total - monto_pagado > 0.01;
      v_pendiente := greatest(v_venta.total - v_venta.monto_pagado, 0);
      if v_abierto + v_pendiente > v_limite then
        raise exception 'El crédito de % no alcanza: debe $% de un límite de $% y este pedido suma $%.',
          coalesce(nullif(btrim(p_nombre_cliente), ''), v_nombre, 'el cliente'), round(v_abierto, 2),
          round(v_limite, 2), round(v_pendiente, 2) using errcode = 'P0001';
      end if;
    end if;
  end if;
  update ventas
     set metodo_pago = 'credito',
         id_cliente = coalesce(v_cliente, id_cliente),
         id_corte = coalesce(nullif(p_id_corte, ''), id_corte),
         nombre_cliente_mostrador = coalesce(nullif(btrim(p_nombre_cliente), ''), nombre_cliente_mostrador),
         telefono_cliente = coalesce(nullif(btrim(p_telefono_cliente), ''), telefono_cliente)
   where id_venta = p_id_venta
  returning * into v_venta;
  return to_jsonb(v_venta);
end
$$;

-- The listed unpaid orders go to credit at a close; orders paid, cancelled or on credit already stay as
-- they are, so a repeat changes nothing.
create or replace function fn_mandar_ventas_pendientes_a_credito(p_ids_ventas jsonb, p_id_corte text default null)
returns integer
language plpgsql set search_path = public as $$
declare
  v_cambiadas integer;
begin
  update ventas
     set metodo_pago = 'credito', id_corte = coalesce(nullif(p_id_corte, ''), id_corte)
   where id_venta in (select jsonb_array_elements_text(coalesce(p_ids_ventas, '[]'::jsonb)))
     and estado_venta = 'pendiente_pago' and metodo_pago is distinct from 'credito';
  get diagnostics v_cambiadas = row_count;
  return v_cambiadas;
end
$$;

-- A new tip moves the stored total by the difference in one statement, so a change made meanwhile
-- elsewhere (another line, a discount) is kept.
create or replace function fn_actualizar_propina_venta(p_id_venta text, p_propina numeric, p_nuevo_total numeric default null)
returns jsonb
language plpgsql set search_path = public as $$
declare
  v_fila ventas;
begin
  update ventas
     set total = total + (coalesce(p_propina, 0) - propina), propina = coalesce(p_propina, 0)
   where id_venta = p_id_venta
  returning * into v_fila;
  if not found then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  end if;
  return to_jsonb(v_fila);
end
$$;

create or replace function fn_asignar_repartidor_local(p_id_venta text, p_nombre_repartidor text) returns void
language plpgsql set search_path = public as $$
begin
  update ventas set nombre_repartidor = nullif(btrim(p_nombre_repartidor), '') where id_venta = p_id_venta;
  if not found then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  end if;
end
$$;

-- Links a customer to the order: the one given, else the one with that phone (by its digits), else a new one.
create or replace function fn_vincular_cliente_venta(
  p_id_venta text,
  p_id_cliente text default null,
  p_telefono_cliente text default null,
  p_nombre_cliente text default null
) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_negocio text;
  v_cliente text := nullif(btrim(p_id_cliente), '');
  v_digitos text := nullif(regexp_replace(coalesce(p_telefono_cliente, ''), '[^0-9]', '', 'g'), '');
  v_fila ventas;
begin
  select id_negocio into v_negocio from ventas where id_venta = p_id_venta;
  if v_negocio is null or not korvel_private.puede_negocio(v_negocio) then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  end if;
  if v_cliente is null and v_digitos is not null then
    select id into v_cliente from clientes
     where regexp_replace(coalesce(telefono, ''), '[^0-9]', '', 'g') = v_digitos
     order by creado_en limit 1;
    if v_cliente is null then
      insert into clientes (nombre_completo, telefono)
      values (coalesce(nullif(btrim(p_nombre_cliente), ''), 'Cliente'), btrim(p_telefono_cliente))
      returning id into v_cliente;
    end if;
  end if;
  update ventas
     set id_cliente = coalesce(v_cliente, id_cliente),
         telefono_cliente = coalesce(nullif(btrim(p_telefono_cliente), ''), telefono_cliente),
         nombre_cliente_mostrador = coalesce(nullif(btrim(p_nombre_cliente), ''), nombre_cliente_mostrador)
   where id_venta = p_id_venta
  returning * into v_fila;
  return jsonb_build_object('id_cliente', v_fila.id_cliente, 'telefono_cliente', v_fila.telefono_cliente,
                            'nombre_cliente_mostrador', v_fila.nombre_cliente_mostrador);
end
$$;
