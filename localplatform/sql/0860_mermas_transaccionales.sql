-- Waste records registered once and deleted once. A record keeps the units it actually took off the stock
-- (`unidades_descontadas`), so its deletion gives back exactly those. Registration and deletion each run in one
-- transaction with the stock row locked; the record's id is made on the device, so a repeat of a registration
-- (a retry after a lost answer) finds the stored record and takes nothing more, and a repeat of a deletion finds
-- no row and gives nothing. Only a caller of the business with the ledger's scope may write them.

-- Null for a record stored before the column: its deletion follows the stored flag and quantity.
alter table erp_mermas add column if not exists unidades_descontadas numeric;

-- A profile re-keyed by its phone sign-in keeps its waste records (as its other rows do).
alter table erp_mermas drop constraint if exists erp_mermas_id_usuario_fkey;
alter table erp_mermas add constraint erp_mermas_id_usuario_fkey
  foreign key (id_usuario) references profiles (id) on update cascade on delete set null;

-- What a record gave back on deletion: what it took, or for an older record its flag and quantity (a variant's
-- stock counts whole units).
create or replace function korvel_private.merma_unidades_tomadas(p_fila erp_mermas) returns numeric
language sql immutable set search_path = public, pg_temp as $$
  select coalesce(p_fila.unidades_descontadas,
                  case when not p_fila.desconto_stock then 0
                       when p_fila.id_variante is null then greatest(p_fila.cantidad, 0)
                       else greatest(trunc(p_fila.cantidad), 0) end)
$$;
revoke all on function korvel_private.merma_unidades_tomadas(erp_mermas) from public;

-- Registers one loss of a product (or one of its variants). With p_descontar_stock the product's `en_stock` (no
-- variant) or the variant's whole-unit `stock` is lowered by the lost units, never below 0. p_id_merma: the id the
-- device made when its form opened; absent, a fresh one. Answers the stored row.
create or replace function registrar_merma_transaccional(p_id_negocio text, p_id_grupo text, p_id_producto text,
                                                         p_id_variante text, p_cantidad numeric,
                                                         p_costo_unitario numeric, p_motivo text, p_notas text,
                                                         p_descontar_stock boolean, p_id_usuario text, p_fecha date,
                                                         p_id_merma text default null) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_id text := coalesce(nullif(btrim(p_id_merma), ''), gen_random_uuid()::text);
  v_cantidad numeric := coalesce(p_cantidad, 0);
  v_costo numeric := coalesce(p_costo_unitario, 0);
  v_variante text := nullif(btrim(p_id_variante), '');
  v_grupo text := nullif(btrim(p_id_grupo), '');
  v_stock numeric;
  v_tomadas numeric := 0;
  v_fila erp_mermas;
begin
  if p_id_negocio is null or not korvel_private.puede_negocio(p_id_negocio)
     or not korvel_private.es_erp(p_id_negocio) then
    raise exception 'Sin acceso a las mermas de este negocio' using errcode = '42501';
  end if;
  if v_cantidad <= 0 then
    raise exception 'La cantidad perdida debe ser mayor a 0.' using errcode = 'P0001';
  end if;
  if v_costo < 0 then
    raise exception 'El costo de compra no puede ser negativo.' using errcode = 'P0001';
  end if;

  -- The stock row is locked first: two losses of one product queue here, and a repeat of this id waits for the
  -- first call and then finds its record.
  if v_variante is null then
    select p.en_stock into v_stock from productos p
     where p.id = p_id_producto and p.id_negocio = p_id_negocio
       for update;
  else
    select v.stock into v_stock from producto_variantes v join productos p on p.id = v.id_producto
     where v.id_variante = v_variante and p.id = p_id_producto and p.id_negocio = p_id_negocio
       for update of v;
  end if;
  if not found then
    raise exception 'El producto no pertenece al catálogo de este negocio.' using errcode = 'P0001';
  end if;
  if v_grupo is not null
     and not exists (select 1 from grupos_negocio where id_grupo = v_grupo and id_negocio = p_id_negocio) then
    raise exception 'El centro de costos no pertenece a este negocio.' using errcode = 'P0001';
  end if;

  select * into v_fila from erp_mermas where id_merma = v_id;
  if found then
    if v_fila.id_negocio <> p_id_negocio then
      raise exception 'El id de la merma pertenece a otro negocio' using errcode = '42501';
    end if;
    return to_jsonb(v_fila);
  end if;

  if coalesce(p_descontar_stock, false) then
    v_tomadas := greatest(0, least(coalesce(v_stock, 0),
                                   case when v_variante is null then v_cantidad else trunc(v_cantidad) end));
    if v_variante is null then
      update productos set en_stock = coalesce(en_stock, 0) - v_tomadas where id = p_id_producto;
    else
      update producto_variantes set stock = coalesce(stock, 0) - v_tomadas::integer where id_variante = v_variante;
    end if;
  end if;

  insert into erp_mermas (id_merma, id_negocio, id_grupo, id_producto, id_variante, cantidad, costo_unitario,
                          total_perdida, motivo, notas, desconto_stock, unidades_descontadas, id_usuario, fecha)
  values (v_id, p_id_negocio, v_grupo, p_id_producto, v_variante, v_cantidad, v_costo, round(v_cantidad * v_costo, 2),
          coalesce(nullif(btrim(p_motivo), ''), 'caducidad'), nullif(btrim(p_notas), ''),
          coalesce(p_descontar_stock, false), v_tomadas, p_id_usuario, coalesce(p_fecha, current_date))
  returning * into v_fila;
  return to_jsonb(v_fila);
end
$$;
revoke all on function registrar_merma_transaccional(text, text, text, text, numeric, numeric, text, text, boolean,
                                                     text, date, text) from public;
grant execute on function registrar_merma_transaccional(text, text, text, text, numeric, numeric, text, text, boolean,
                                                        text, date, text) to authenticated, service_role;

-- Deletes one record and gives back exactly the units it took. Answers {eliminada: whether this call deleted it,
-- devueltas: the units given back}; a record already gone gives nothing.
create or replace function fn_erp_eliminar_merma(p_id_merma text) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_fila erp_mermas;
  v_devueltas numeric;
begin
  select * into v_fila from erp_mermas where id_merma = p_id_merma;
  if not found then
    return jsonb_build_object('eliminada', false, 'devueltas', 0);
  end if;
  if not korvel_private.puede_negocio(v_fila.id_negocio) or not korvel_private.es_erp(v_fila.id_negocio) then
    raise exception 'Sin acceso a las mermas de este negocio' using errcode = '42501';
  end if;

  -- The stock row before the record, in the order registration takes them.
  if v_fila.id_variante is null then
    perform 1 from productos where id = v_fila.id_producto for update;
  else
    perform 1 from producto_variantes where id_variante = v_fila.id_variante for update;
  end if;
  delete from erp_mermas where id_merma = p_id_merma returning * into v_fila;
  if not found then
    return jsonb_build_object('eliminada', false, 'devueltas', 0);
  end if;

  v_devueltas := korvel_private.merma_unidades_tomadas(v_fila);
  if v_devueltas > 0 and v_fila.id_producto is not null then
    if v_fila.id_variante is null then
      update productos set en_stock = coalesce(en_stock, 0) + v_devueltas where id = v_fila.id_producto;
    else
      update producto_variantes set stock = coalesce(stock, 0) + trunc(v_devueltas)::integer
       where id_variante = v_fila.id_variante;
    end if;
    if not found then
      v_devueltas := 0;
    end if;
  end if;
  return jsonb_build_object('eliminada', true, 'devueltas', v_devueltas);
end
$$;
revoke all on function fn_erp_eliminar_merma(text) from public;
grant execute on function fn_erp_eliminar_merma(text) to authenticated, service_role;
